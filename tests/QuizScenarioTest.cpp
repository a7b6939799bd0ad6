#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "EngineHarness.h"
#include "GameProcess.h"

namespace {

// Plays a whole level through the real game: every answer right, each within the first
// second of its clock, then reads the tree and the saved profile.
TEST(QuizScenario, AllCorrectAnswersCompleteTheLevelWithThreeStars) {
    TempDir dir;
    std::ostringstream script;
    script << "# every answer right\nframes 90\n";
    for (int i = 0; i < 5; ++i) {
        if (i > 0) script << "tap cmdSiguiente\nwait 1.9\n";
        script << "tap OpcionCorrecta\nwait 1.7\n";
    }
    script << "wait 3\ndump " << (dir.path() / "tree.json").string() << "\n";
    auto scriptFile = dir.write("level.txt", script.str());
    int code =
        GameProcess::run(
            "--headless --language es --seed 7 --scene Juego --level F1_Nivel1 --profile-dir '" +
            (dir.path() / "p").string() + "' --script '" + scriptFile.string() + "'")
            .exitCode;
    ASSERT_EQ(code, 0);

    std::ifstream treeIn(dir.path() / "tree.json");
    auto tree = nlohmann::json::parse(treeIn);
    const nlohmann::json* popup = nullptr;
    for (const auto& root : tree["roots"]) {
        if (!popup) popup = GameProcess::findNode(root, "EmerEtapaCompleta");
    }
    ASSERT_NE(popup, nullptr) << "no level-complete popup";
    const auto* stars = GameProcess::findNode(*popup, "Estrellas");
    ASSERT_NE(stars, nullptr);
    for (const auto& star : (*stars)["children"]) {
        EXPECT_TRUE(star["components"][0]["enabled"].get<bool>()) << star["name"];
    }

    std::ifstream prefsIn(dir.path() / "p" / "prefs.json");
    auto prefs = nlohmann::json::parse(prefsIn);
    auto profile = nlohmann::json::parse(prefs["Datos"].get<std::string>());
    // Four answers with 24.1 to 24.7 s left earn 24 + 3 each; the completing one earns 50.
    EXPECT_EQ(profile["monedas"], 100 + 4 * 27 + 50);
    EXPECT_EQ(profile["vidas"], 10);
    EXPECT_EQ(profile["prRespondidas"], 5);
    EXPECT_EQ(profile["prCorrectas"], 5);
    EXPECT_EQ(profile["prCorrectas3Seg"], 5);
    EXPECT_EQ(profile["nivelesCompletos"], 1);
    EXPECT_EQ(profile["nivelesFacilesCompletos"], 1);
    EXPECT_EQ(profile["nivelesCon3Estrellas"], 1);
    EXPECT_EQ(profile["nivelesCon3EstrellasFase1"], 1);
    const auto& keys = profile["keysDicNiveles"];
    auto at = std::find(keys.begin(), keys.end(), "F1_Nivel1") - keys.begin();
    auto level = nlohmann::json::parse(profile["valuesDicNiveles"][at].get<std::string>());
    EXPECT_EQ(level["puntosActuales"], 5);
    EXPECT_EQ(level["errores"], 0);
    EXPECT_EQ(level["calificacion"], "3 Estrellas");
    auto done = level["preguntasHechas"].get<std::vector<int>>();
    EXPECT_EQ(std::set<int>(done.begin(), done.end()).size(), 5u);
    const auto& phaseKeys = profile["keysDicFases"];
    auto p = std::find(phaseKeys.begin(), phaseKeys.end(), "Fase1") - phaseKeys.begin();
    auto phase = nlohmann::json::parse(profile["valuesDicFases"][p].get<std::string>());
    EXPECT_EQ(phase["nivelesCompletos"], nlohmann::json::parse(R"(["H"])"));
}

// The row of the level's icon, symbol and count (or errors) is centred on each result popup:
// a right answer, a wrong one and the level's completion; so is the row of the coins won.
TEST(QuizScenario, TheResultPopupsCentreTheirLevelRow) {
    TempDir dir;
    auto out = [&](const char* name) { return (dir.path() / name).string(); };
    std::ostringstream script;
    script << "frames 90\ntap OpcionCorrecta\nwait 1.7\ndump " << out("right.json") << "\n"
           << "tap cmdSiguiente\nwait 1.9\ntap-if opTexto\ntap-if opImagen\nwait 1.7\ndump "
           << out("wrong.json") << "\n";
    for (int i = 0; i < 4; ++i)
        script << "tap cmdSiguiente\nwait 1.9\ntap OpcionCorrecta\nwait 1.7\n";
    script << "wait 3\ndump " << out("done.json") << "\n";
    auto file = dir.write("level.txt", script.str());
    GameProcess::Result r = GameProcess::run(
        "--headless --ads none --language pt --seed 7 --scene Juego --level F1_Nivel1 "
        "--profile-dir '" +
        out("p") + "' --script '" + file.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    struct Row {
        const char* dump;
        const char* popup;
        std::vector<std::string> members;
    } rows[] = {{"right.json", "EmerPrCorrecta", {"imgNivel", "txtNivel", "txtNivelNum"}},
                {"wrong.json", "EmerPrIncorrecta", {"imgNivel", "txtNivel", "txtNivelNum"}},
                {"done.json", "EmerEtapaCompleta", {"imgNivel", "txtNivel", "txtErrores"}},
                {"right.json", "EmerPrCorrecta", {"imgMonedaInicio", "txtMonedas"}},
                {"done.json", "EmerEtapaCompleta", {"imgMonedaInicio", "txtMonedas"}}};
    for (const Row& row : rows) {
        nlohmann::json tree = GameProcess::loadDump(out(row.dump));
        const nlohmann::json* popup = GameProcess::nodeIn(tree, row.popup);
        ASSERT_NE(popup, nullptr) << row.dump;
        double left = 1e9, right = -1e9;
        for (const auto& name : row.members) {
            const nlohmann::json* n = GameProcess::findNode(*popup, name);
            ASSERT_NE(n, nullptr) << row.popup << " " << name;
            left = std::min(left, (*n)["rect"][0].get<double>());
            right = std::max(right, (*n)["rect"][0].get<double>() + (*n)["rect"][2].get<double>());
        }
        EXPECT_NEAR((left + right) / 2, 540, 1) << row.popup;
    }
}

// Both buttons of the level-complete popup, each after a whole pass: neither may lead to
// another question of the finished pass, and the record stays at its limit with its stars.
TEST(QuizScenario, EveryButtonOfTheLevelCompletePopupLeavesTheRecordAtItsLimit) {
    TempDir dir;
    auto out = [&](const char* name) { return (dir.path() / name).string(); };
    auto pass = [](std::ostringstream& s) {
        s << "frames 90\n";
        for (int i = 0; i < 5; ++i) {
            if (i > 0) s << "tap cmdSiguiente\nwait 1.9\n";
            s << "tap OpcionCorrecta\nwait 1.7\n";
        }
        s << "wait 3\n";
    };
    std::ostringstream script;
    pass(script);
    script << "tap cmdSiguiente\nframes 30\ndump " << out("next.json") << "\n"
           << "tap F1_Nivel1\n";
    pass(script);
    script << "tap cmdEtapas\nframes 30\ndump " << out("levels.json") << "\n";
    auto scriptFile = dir.write("passes.txt", script.str());
    auto run = GameProcess::run(
        "--headless --ads none --language es --seed 11 --scene Juego --level F1_Nivel1 "
        "--profile-dir '" +
        out("p") + "' --script '" + scriptFile.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    for (const char* dump : {"next.json", "levels.json"}) {
        std::ifstream in(out(dump));
        auto tree = nlohmann::json::parse(in);
        EXPECT_EQ(tree["scene"], "Etapas") << dump;
        const nlohmann::json* tile = nullptr;
        for (const auto& root : tree["roots"]) {
            if (!tile) tile = GameProcess::findNode(root, "F1_Nivel1");
        }
        ASSERT_NE(tile, nullptr) << dump;
        EXPECT_EQ((*GameProcess::findNode(*tile, "txtPuntos"))["components"][0]["text"], "5/5")
            << dump;
        for (const auto& star : (*GameProcess::findNode(*tile, "Estrellas"))["children"]) {
            EXPECT_TRUE(star["active"].get<bool>()) << dump << " " << star["name"];
        }
    }

    std::ifstream prefsIn(dir.path() / "p" / "prefs.json");
    auto prefs = nlohmann::json::parse(prefsIn);
    auto profile = nlohmann::json::parse(prefs["Datos"].get<std::string>());
    const auto& keys = profile["keysDicNiveles"];
    auto at = std::find(keys.begin(), keys.end(), "F1_Nivel1") - keys.begin();
    auto level = nlohmann::json::parse(profile["valuesDicNiveles"][at].get<std::string>());
    EXPECT_EQ(level["puntosActuales"], 5);
    EXPECT_EQ(level["limitePuntos"], 5);
    EXPECT_EQ(level["errores"], 0);
    EXPECT_EQ(level["calificacion"], "3 Estrellas");
    EXPECT_EQ(profile["nivelesCompletos"], 1);
    EXPECT_EQ(profile["nivelesCon3Estrellas"], 2);
    EXPECT_EQ(profile["prRespondidas"], 10);
}

// tools/scenarios: a quit 0.4 s after the completing answer, then the next start. The level is
// rated and counted, and the next level is open.
TEST(QuizScenario, AQuitRightAfterTheCompletingAnswerKeepsTheCompletion) {
    TempDir dir;
    const std::string scenarios = PROBETA_TEST_DIR "/../tools/scenarios/";
    const std::string profileDir = " --headless --ads none --language es --seed 7 --profile-dir '" +
                                   (dir.path() / "p").string() + "'";
    auto first = GameProcess::run("--scene Juego --level F1_Nivel1 --script '" + scenarios +
                                  "complete-then-quit.txt'" + profileDir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string dump = (dir.path() / "levels.json").string();
    auto next = GameProcess::run("--script '" + scenarios + "complete-then-quit-next-start.txt'" +
                                 profileDir + " --dump '" + dump + "'");
    ASSERT_EQ(next.exitCode, 0) << next.output;

    nlohmann::json tree = GameProcess::loadDump(dump);
    const nlohmann::json* tile = GameProcess::nodeIn(tree, "F1_Nivel1");
    ASSERT_NE(tile, nullptr);
    for (const auto& star : (*GameProcess::findNode(*tile, "Estrellas"))["children"])
        EXPECT_TRUE(star["active"].get<bool>()) << star["name"];
    const nlohmann::json* following = GameProcess::nodeIn(tree, "F1_Nivel2");
    ASSERT_NE(following, nullptr);
    EXPECT_EQ(GameProcess::findNode(*following, "Candado"), nullptr);

    std::ifstream prefsIn(dir.path() / "p" / "prefs.json");
    auto profile =
        nlohmann::json::parse(nlohmann::json::parse(prefsIn)["Datos"].get<std::string>());
    EXPECT_EQ(profile["nivelesCompletos"], 1);
    EXPECT_EQ(profile["nivelesCon3Estrellas"], 1);
}

// From the first screen to the level's end with keys only: the start panel by Tab and Return,
// the carousel's phase by Return, the level tile by an arrow and Return, each answer by its
// digit (the bank's one option is right), each next question by Return.
TEST(QuizScenario, KeysAlonePlayALevelFromTheMenuToItsEnd) {
    TempDir dir;
    std::filesystem::copy(PROBETA_DATA_DIR, dir.path() / "data",
                          std::filesystem::copy_options::recursive);
    std::string bank;
    for (int i = 0; i < 12; ++i) bank += "T1;Pregunta " + std::to_string(i) + ";Bien\n";
    dir.write("data/TxtPreguntas/TxtPreguntasSpanish/F1_Nivel1.txt", bank);
    std::ostringstream script;
    script << "frames 120\nkey Tab\nkey Return\nframes 60\nkey Return\nframes 90\n"
           << "key Down\nkey Return\nframes 90\n";
    for (int i = 0; i < 5; ++i) {
        if (i > 0) script << "key Return\nwait 1.9\n";
        script << (i % 2 ? "key Keypad 1" : "key 1") << "\nwait 1.7\n";
    }
    script << "wait 3\ndump " << (dir.path() / "tree.json").string() << "\n";
    auto scriptFile = dir.write("keys.txt", script.str());
    auto run =
        GameProcess::run("--headless --language es --seed 7 --ads none --data-dir '" +
                         (dir.path() / "data").string() + "' --profile-dir '" +
                         (dir.path() / "p").string() + "' --script '" + scriptFile.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto tree = GameProcess::loadDump((dir.path() / "tree.json").string());
    EXPECT_NE(GameProcess::nodeIn(tree, "EmerEtapaCompleta"), nullptr) << "the level did not end";
    std::ifstream prefsIn(dir.path() / "p" / "prefs.json");
    auto profile =
        nlohmann::json::parse(nlohmann::json::parse(prefsIn)["Datos"].get<std::string>());
    EXPECT_EQ(profile["prRespondidas"], 5);
    EXPECT_EQ(profile["prCorrectas"], 5);
    EXPECT_EQ(profile["nivelesCompletos"], 1);
}

}  // namespace
