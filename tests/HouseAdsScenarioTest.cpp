#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineHarness.h"
#include "GameProcess.h"
#include "Scripts/DisposicionTablero.h"

namespace {

using nlohmann::json;

struct Greeting {
    const char* language;
    const char* firstVisit;
    const char* again;
};

class HouseGreeting : public testing::TestWithParam<Greeting> {};

// The app-open card after the consent answer: a newcomer is welcomed, the next start is a
// return.
TEST_P(HouseGreeting, ANewPlayerIsWelcomedAndAReturningOneGreetedAgain) {
    const Greeting& g = GetParam();
    TempDir dir;
    auto dump = (dir.path() / "card.json").string();
    auto script =
        dir.write("card.txt", "frames 30\ntap-if cmdConsentirSi\nwait 2\ndump " + dump + "\n");
    std::string args = "--headless --ads house --seed 3 --language " + std::string(g.language) +
                       " --profile-dir '" + (dir.path() / "p").string() + "' --script '" +
                       script.string() + "'";
    for (const char* expected : {g.firstVisit, g.again}) {
        GameProcess::Result r = GameProcess::run(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(GameProcess::textOf(GameProcess::loadDump(dump), "txtTituloAnuncio"), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HouseGreeting,
    testing::Values(Greeting{"es", "¡Bienvenido al laboratorio, químico!",
                             "¡Hola de nuevo, químico!"},
                    Greeting{"en", "Welcome to the lab, chemist!", "Welcome back, chemist!"},
                    Greeting{"pt", "Bem-vindo ao laboratório, químico!", "Olá de novo, químico!"}),
    [](const auto& info) { return std::string(info.param.language); });

// A keyboard player closes the card with Return, as with a tap on its close button.
TEST(HouseCard, ReturnClosesIt) {
    TempDir dir;
    auto script = dir.write("card.txt",
                            "frames 30\ntap-if cmdConsentirSi\nwait 2\nexpect AnuncioCasa\n"
                            "key Return\nwait 1\nexpect-not AnuncioCasa\n");
    GameProcess::Result r =
        GameProcess::run("--headless --ads house --seed 3 --profile-dir '" +
                         (dir.path() / "p").string() + "' --script '" + script.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// A returning player with coins, hearts and the consent given, in a scratch folder.
std::string returningPlayer(const TempDir& dir) {
    json datos = {
        {"idioma", "Portugues"}, {"vidas", 5}, {"monedas", 2000}, {"mostroMenuEleccion", true}};
    dir.write("p/prefs.json", json{{"Datos", datos.dump()}}.dump());
    dir.write("p/consent.json", R"({"personalizados": false})");
    return "--headless --ads house --seed 3 --profile-dir '" + (dir.path() / "p").string() + "'";
}

// The banner strip sits under every screen's controls, the navigation bars included.
TEST(HouseBanner, CoversNoControlOnAnyScreen) {
    TempDir dir;
    auto out = [&](const char* name) { return (dir.path() / name).string(); };
    const char* screens[] = {"menu", "collection", "levels", "quiz"};
    const char* scenes[] = {"Menu", "Coleccionables", "Etapas", "Juego"};
    std::string steps[] = {"", "tap cmdPremios\nwait 1\ntap-if cmdEntendido\n",
                           "tap cmdHome\nwait 1\ntap Fase1\n", "tap F1_Nivel1\n"};
    std::string script = "frames 30\ntap-if cmdCerrarAnuncio\n";
    for (int i = 0; i < 4; ++i) {
        script += steps[i] + "wait 4\ntap-if cmdCerrarAnuncio\nwait 1\ndump " + out(screens[i]) +
                  ".json\n";
    }
    auto file = dir.write("tour.txt", script);
    GameProcess::Result r =
        GameProcess::run(returningPlayer(dir) + " --script '" + file.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (int i = 0; i < 4; ++i) {
        json tree = GameProcess::loadDump(out(screens[i]) + std::string(".json"));
        EXPECT_EQ(tree["scene"], scenes[i]);
        EXPECT_EQ(GameProcess::controlsUnder(tree, "BannerCasa"), std::vector<std::string>{})
            << screens[i];
    }
}

// The quiz board stands centred between the clock and the banner, or the screen's foot when
// no banner shows, for every question type.
TEST(HouseBanner, TheQuizBoardStandsCentredInTheRoomItLeaves) {
    const char* bank = "TxtPreguntas/TxtPreguntasPortugues/F1_Nivel1.txt";
    std::ifstream in(std::string(PROBETA_DATA_DIR) + "/" + bank);
    std::vector<std::string> questions;  // one of each type
    for (std::string line; std::getline(in, line);) {
        bool seen = std::any_of(questions.begin(), questions.end(), [&](const std::string& q) {
            return q.substr(0, 3) == line.substr(0, 3);
        });
        if (line.size() > 3 && !seen) questions.push_back(line);
    }
    ASSERT_EQ(questions.size(), 3u);
    auto bottom = [](const json* n) {
        return n->at("rect")[1].get<float>() + n->at("rect")[3].get<float>();
    };
    for (const char* ads : {"house", "none"}) {
        for (const std::string& question : questions) {
            TempDir dir;
            std::string at = std::string(ads) + " " + question.substr(0, 2);
            std::filesystem::copy(PROBETA_DATA_DIR, dir.path() / "data",
                                  std::filesystem::copy_options::recursive);
            dir.write(std::string("data/") + bank, question + "\n");
            auto dump = (dir.path() / "quiz.json").string();
            auto script = dir.write("quiz.txt",
                                    "wait 4\ntap-if cmdCerrarAnuncio\nwait 1\ndump " + dump + "\n");
            GameProcess::Result r = GameProcess::run(
                returningPlayer(dir) + " --ads " + ads + " --data-dir '" +
                (dir.path() / "data").string() + "' --scene Juego --level F1_Nivel1 --script '" +
                script.string() + "'");
            ASSERT_EQ(r.exitCode, 0) << at << r.output;
            json tree = GameProcess::loadDump(dump);
            const json* board = nullptr;
            for (const char* name : {"Tablero1", "Tablero2", "Tablero3"}) {
                const json* b = GameProcess::nodeIn(tree, name);
                if (b && !b->at("children")[0]["children"].empty()) board = b;
            }
            ASSERT_NE(board, nullptr) << at;
            const json* banner = GameProcess::nodeIn(tree, "BannerCasa");
            EXPECT_EQ(banner != nullptr, std::string(ads) == "house") << at;
            float foot = banner
                             ? banner->at("rect")[1].get<float>() - DisposicionTablero::kAireBanner
                             : 1920 - DisposicionTablero::kMargenInferior;
            float top = board->at("children")[0]["rect"][1].get<float>();
            float end = bottom(&board->at("children")[1]);
            EXPECT_GE(top, bottom(GameProcess::nodeIn(tree, "Reloj"))) << at;
            EXPECT_GE(top, bottom(GameProcess::nodeIn(tree, "cmdAyudaBombilla"))) << at;
            EXPECT_LE(end, foot + 0.5f) << at;
            EXPECT_NEAR(top - board->at("rect")[1].get<float>(), foot - end, 1)
                << at << ": not centred";
        }
    }
}

// The saved profile of a run's folder.
json savedProfile(const TempDir& dir) {
    std::ifstream in(dir.path() / "p" / "prefs.json");
    return json::parse(json::parse(in)["Datos"].get<std::string>());
}

// A saved record of one of the profile's dictionaries.
json savedRecord(const json& profile, const std::string& dictionary, const std::string& key) {
    const auto& keys = profile["keys" + dictionary];
    auto at = std::find(keys.begin(), keys.end(), key) - keys.begin();
    return json::parse(profile["values" + dictionary][at].get<std::string>());
}

// While a card is on screen the Back key is its own: the game beneath neither closes a popup,
// nor opens the exit popup, nor leaves the scene, and a reward being earned arrives.
TEST(HouseCard, BackGoesToTheCardAndNeverToTheGameBeneath) {
    {  // tools/scenarios: the shop's video offer
        TempDir dir;
        GameProcess::Result r =
            GameProcess::run(returningPlayer(dir) + " --script '" PROBETA_TEST_DIR
                                                    "/../tools/scenarios/shop-video-back.txt'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(savedProfile(dir)["vidas"], 5 + 3);
    }
    {  // a collectible's video, from its locked popup
        TempDir dir;
        auto dump = (dir.path() / "collection.json").string();
        auto script = dir.write(
            "video.txt",
            "frames 30\ntap-if cmdCerrarAnuncio\nwait 1\ntap cmdPremios\nwait 1\n"
            "tap-if cmdEntendido\nwait 0.5\ntap TUBO DE ENSAYO\nwait 0.5\ntap cmdEspecial\n"
            "wait 1\nexpect AnuncioCasa\nback\nframes 10\nback\nframes 10\n"
            "expect AnuncioCasa\nwait 10\nexpect-not AnuncioCasa\nwait 1\ndump " +
                dump + "\n");
        GameProcess::Result r =
            GameProcess::run(returningPlayer(dir) + " --script '" + script.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(GameProcess::loadDump(dump)["scene"], "Coleccionables");
        json record = savedRecord(savedProfile(dir), "DicColeccionables", "TUBO DE ENSAYO");
        EXPECT_EQ(record["puntosDesafio"], 1);
        EXPECT_EQ(record["desbloqueado"], true);
    }
    {  // the app-open card: Back closes it, as its close button would, and nothing else
        TempDir dir;
        auto script = dir.write("start.txt",
                                "frames 30\nwait 1.5\nexpect AnuncioCasa\nback\nframes 10\n"
                                "expect-not AnuncioCasa\nexpect-not EmerSalir\n");
        GameProcess::Result r =
            GameProcess::run(returningPlayer(dir) + " --script '" + script.string() + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
    }
}

}  // namespace
