#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineHarness.h"
#include "GameProcess.h"
#include "LocaleEnvironment.h"
#include "app/FatalErrorGuard.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryPreferenceStore.h"

namespace {

// Runs the real game binary in a scratch profile.
GameProcess::Result probeta(const std::string& args, const TempDir& dir) {
    return GameProcess::run("--profile-dir '" + (dir.path() / "profile").string() + "' " + args);
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(AppRun, HeadlessFramesWriteTheLiveTree) {
    TempDir dir;
    auto out = dir.path() / "out.json";
    GameProcess::Result r = probeta("--headless --frames 60 --dump '" + out.string() + "'", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto tree = readJson(out);
    ASSERT_FALSE(tree.is_discarded());
    EXPECT_EQ(tree["scene"], "Menu");
    const nlohmann::json* canvas = nullptr;
    for (const auto& root : tree["roots"]) {
        if (root["name"] == "Canvas") canvas = &root;
    }
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ((*canvas)["rect"], nlohmann::json::parse("[0.0, 0.0, 1080.0, 1920.0]"));
    EXPECT_EQ((*canvas)["components"][0]["type"], "Canvas");
    // The house ads' layer (its own canvas), the localization component, the sound manager,
    // the frame-rate overlay and the ad manager survive scene loads.
    std::vector<std::string> kept;
    for (const auto& root : tree["kept"]) kept.push_back(root["components"][0]["type"]);
    EXPECT_EQ(kept, (std::vector<std::string>{"Canvas", "Traducir", "Sounds", "FPS", "Anuncios"}));
}

TEST(AppRun, ALevelFromTheCommandLineNeedsAHeartAsOnTheLevelSelect) {
    TempDir dir;
    struct Case {
        int hearts;
        int exitCode;
    } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        auto prefs = dir.path() / "profile" / "prefs.json";
        nlohmann::json stored = {{"Datos", nlohmann::json{{"idioma", "Spanish"},
                                                          {"vidas", c.hearts},
                                                          {"mostroMenuEleccion", true}}
                                               .dump()}};
        dir.write("profile/prefs.json", stored.dump());
        GameProcess::Result r =
            probeta("--headless --frames 5 --scene Juego --level F1_Nivel1", dir);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.hearts << " " << r.output;
        auto profile = nlohmann::json::parse(readJson(prefs)["Datos"].get<std::string>());
        EXPECT_EQ(profile["vidas"], c.hearts);
        if (c.hearts == 0) {
            EXPECT_NE(r.output.find("no hearts"), std::string::npos);
        }
    }
}

TEST(AppRun, BadFlagsAreRefusedWithExitCodeTwo) {
    TempDir dir;
    for (const char* args :
         {"--bogus", "--frames", "--frames -3", "--frames ten", "--language Spanish", "--seed x",
          "--headless --screenshot a.png", "--monkey -5", "--monkey 9 --script s.txt"}) {
        GameProcess::Result r = probeta(args, dir);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("usage: probeta"), std::string::npos) << args;
    }
}

TEST(AppRun, ThePhoneLanguageFlagTakesLocaleForms) {
    TempDir dir;
    auto out = dir.path() / "out.json";
    struct Case {
        const char* flag;        // "" for none
        const char* lang;        // LANG
        const char* firstPhase;  // the label of "Fase1" in the language chosen
    } cases[] = {{"pt-BR", "C", "Vidraria"},
                 {"pt_BR.UTF-8", "C", "Vidraria"},
                 {"PT", "C", "Vidraria"},
                 {"en_US", "C", "Glassware"},
                 {"C", "en_US.UTF-8", "Material de vidrio"},
                 {"", "pt_PT.UTF-8", "Vidraria"},
                 {"", "C", "Material de vidrio"}};
    for (const auto& c : cases) {
        LocaleEnvironment env;
        ::setenv("LANG", c.lang, 1);
        std::filesystem::remove_all(dir.path() / "profile");
        const std::string flag = *c.flag ? std::string("--language ") + c.flag : "";
        GameProcess::Result r =
            probeta("--headless --frames 3 " + flag + " --dump '" + out.string() + "'", dir);
        ASSERT_EQ(r.exitCode, 0) << c.flag << ": " << r.output;
        const auto tree = readJson(out);
        const nlohmann::json* label = nullptr;
        for (const auto& root : tree["roots"]) {
            if (!label) label = GameProcess::findNode(root, "txtFase1");
        }
        ASSERT_NE(label, nullptr) << c.flag;
        EXPECT_EQ((*label)["components"][0]["text"], c.firstPhase) << c.flag;
    }
}

// A first scene given by the flag is set up as when the game reaches it: its texts in the
// phone's language, the collection's catalogue, and the banner, interstitial and rewarded
// ads loading.
TEST(AppRun, EveryFirstSceneStartsInEachLanguageWithItsTextsAndItsAds) {
    struct Case {
        const char* scene;
        const char* text;  // a node of the scene and what it says in es, en, pt
        const char* said[3];
    } cases[] = {
        {"Coleccionables", "txtSeccionCristaleria", {"Cristalería", "Glassware", "Vidraria"}},
        {"Etapas", "txtIntermedio", {"Intermedio", "Intermediate", "Intermediário"}},
        // A phase is current as if its carousel item had been tapped: its real counts.
        {"Etapas", "Informacion", {"Niveles 0/9", "Levels 0/9", "Níveis 0/9"}},
        {"Juego --level F1_Nivel1",
         "Texto",
         {"¿Qué instrumento de medición aparece en la imagen?",
          "Which measuring instrument is shown in the picture?",
          "Qual instrumento de medição aparece na imagem?"}},
    };
    const char* languages[] = {"es", "en", "pt"};
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(std::string(c.scene) + " in " + languages[i]);
            TempDir dir;
            const std::string dump = (dir.path() / "tree.json").string();
            const auto log = dir.path() / "log.txt";
            auto script = dir.write("s.txt", "log " + log.string() +
                                                 "\nframes 30\ntap-if cmdCerrarAnuncio\nwait 2\n"
                                                 "dump " +
                                                 dump + "\n");
            GameProcess::Result r = probeta(std::string("--headless --ads house --seed 3 ") +
                                                "--language " + languages[i] + " --scene " +
                                                c.scene + " --script '" + script.string() + "'",
                                            dir);
            ASSERT_EQ(r.exitCode, 0) << r.output;
            nlohmann::json tree = GameProcess::loadDump(dump);
            EXPECT_EQ(GameProcess::textOf(tree, c.text), c.said[i]);
            EXPECT_NE(GameProcess::nodeIn(tree, "BannerCasa"), nullptr);
            std::ifstream in(log);
            std::stringstream lines;
            lines << in.rdbuf();
            EXPECT_NE(lines.str().find("Interstitial ad loaded"), std::string::npos);
            EXPECT_NE(lines.str().find("Rewarded ad loaded"), std::string::npos);
        }
    }
}

TEST(AppRun, AnUnusableProfileFolderIsOneErrorLineAndExitCodeTwo) {
    TempDir dir;
    const auto file = dir.write("a-file", "x");
    struct Case {
        const char* what;
        std::filesystem::path folder;
    } cases[] = {{"a regular file", file}, {"under a regular file", file / "probeta"}};
    const std::string exported = (dir.path() / "out.json").string();
    const std::string imported = dir.write("in.json", R"({"Datos": "{}"})").string();
    // The game, an export and an import.
    for (const std::string& run :
         {std::string("--headless --frames 5"), "--export-profile '" + exported + "'",
          "--import-profile '" + imported + "'"}) {
        for (const auto& c : cases) {
            GameProcess::Result r =
                GameProcess::run(run + " --profile-dir '" + c.folder.string() + "'");
            EXPECT_EQ(r.exitCode, 2) << run << ", " << c.what << ": " << r.output;
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
            EXPECT_NE(r.output.find("profile folder"), std::string::npos) << r.output;
            EXPECT_EQ(std::filesystem::file_size(file), 1u) << c.what;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(exported));
}

// A data folder that is not one, whatever the path, is one error line and exit code 1.
TEST(AppRun, AnUnusableDataFolderIsOneErrorLineAndExitCodeOne) {
    TempDir dir;
    const std::string tooLong = "/tmp/" + std::string(5000, 'd');
    const std::string file = dir.write("a-file", "x").string();
    for (const std::string& folder : {tooLong, file, file + "/data"}) {
        for (const char* run : {"--headless --frames 5 --data-dir '", "--check-data '"}) {
            GameProcess::Result r = GameProcess::run(run + folder + "'");
            EXPECT_EQ(r.exitCode, 1) << run << folder.substr(0, 60) << ": " << r.output;
            EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
            EXPECT_NE(r.output.find("no data folder"), std::string::npos) << r.output;
        }
    }
}

TEST(AppRun, ScriptTapsThroughHitTestingAndReportsBadLines) {
    TempDir dir;
    dir.write("data/scenes/Menu.json", R"({"roots": [{"name": "Canvas",
        "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "rect": {"size": [400, 100]}, "components": [{"type": "Text", "text": "0"}]},
        {"name": "Hide", "rect": {"anchor": [0.5, 0.8], "size": [300, 150]},
         "components": [{"type": "Image"}, {"type": "AnimationPlayer",
            "clip": {"name": "Fade", "tracks": {"alpha": [[0, 1], [0.5, 0]]}}},
            {"type": "Button", "onTap": [{"component": "AnimationPlayer", "method": "Play"}]}]},
        {"name": "Cover", "rect": {"anchor": [0.5, 0.8], "size": [10, 10]}}]}]})");
    auto out = dir.path() / "after.json";
    dir.write("tap.txt", "# fade the button out\nframes 2\ntap Hide\nwait 1\ndump " + out.string() +
                             "\nquit\nframes 5\n");
    GameProcess::Result ok = probeta("--headless --data-dir '" + (dir.path() / "data").string() +
                                         "' --script '" + (dir.path() / "tap.txt").string() + "'",
                                     dir);
    ASSERT_EQ(ok.exitCode, 0) << ok.output;
    auto tree = readJson(out);
    ASSERT_TRUE(tree.is_object()) << ok.output;
    const auto* hide = GameProcess::findNode(tree["roots"][0], "Hide");
    ASSERT_NE(hide, nullptr);
    EXPECT_EQ(hide->value("opacity", 1.0), 0.0);

    struct Case {
        const char* script;
        const char* expected;
    } cases[] = {
        {"frames 1\njump 3\n", "line 2: unknown command"},
        {"frames 1\n\ntap Nowhere\n", "line 3: no active node \"Nowhere\""},
        {"wait soon\n", "line 1: wait needs a number"},
        {"drag Hide 10\n", "line 1: drag needs a node and two offsets"},
        {"focus maybe\n", "line 1: focus takes lost or gained"},
        {"screenshot x.png\n", "line 1: screenshot failed"},
    };
    for (const auto& c : cases) {
        auto file = dir.write("bad.txt", c.script);
        GameProcess::Result r = probeta("--headless --data-dir '" + (dir.path() / "data").string() +
                                            "' --script '" + file.string() + "'",
                                        dir);
        EXPECT_EQ(r.exitCode, 1) << c.script;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
    }
}

// A canvas with a button under a cover, a button moved off the canvas, one with no size, and
// a root without a canvas (where a quiz option waits before it is placed on the board).
constexpr const char* kSightScene = R"({"roots": [{"name": "Canvas",
    "components": [{"type": "Canvas"}], "children": [
    {"name": "Open", "rect": {"anchor": [0.5, 0.2], "size": [300, 150]},
     "components": [{"type": "Image"}, {"type": "AnimationPlayer",
        "clip": {"name": "Fade", "tracks": {"alpha": [[0, 1], [0.5, 0]]}}},
        {"type": "Button", "onTap": [{"component": "AnimationPlayer", "method": "Play"},
                                     {"component": "TransformTween", "method": "Play"}]}],
     "children": [{"name": "Caption", "rect": {"size": [100, 50]},
                   "components": [{"type": "Text", "text": "go", "raycastTarget": true}]}]},
    {"name": "Under", "rect": {"anchor": [0.5, 0.5], "size": [300, 150]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Cover", "rect": {"anchor": [0.5, 0.5], "size": [600, 600]},
     "components": [{"type": "Image"}]},
    {"name": "Away", "rect": {"anchor": [0.5, 0.5], "position": [2000, 0], "size": [300, 150]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Flat", "rect": {"anchor": [0.5, 0.8], "size": [0, 150]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Twin", "active": false, "rect": {"size": [300, 150]},
     "components": [{"type": "Image"}]}]},
  {"name": "Loose", "rect": {"size": [300, 150]}, "children": [
    {"name": "Twin", "rect": {"size": [300, 150]}, "components": [{"type": "Image"}]}]},
  {"name": "Board", "components": [{"type": "Canvas"}], "children": [
    {"name": "Label", "rect": {"anchor": [0.5, 0.1], "size": [200, 80]},
     "components": [{"type": "Text", "text": "x"}]},
    {"name": "Twin", "rect": {"anchor": [0.5, 0.9], "size": [300, 150]},
     "components": [{"type": "Image"}]}]}]})";

// A tap, press or drag lands on the node or inside it, or the run stops and says what lies
// there; expect, expect-not and tap-if read what the player sees.
TEST(AppRun, ScriptPressesOnlyWhatThePlayerSees) {
    TempDir dir;
    dir.write("data/scenes/Menu.json", kSightScene);
    auto run = [&](const std::string& script) {
        auto file = dir.write("sight.txt", script);
        return probeta("--headless --data-dir '" + (dir.path() / "data").string() + "' --script '" +
                           file.string() + "'",
                       dir);
    };
    struct Case {
        const char* script;
        const char* expected;  // in the output; null: the run succeeds
    } cases[] = {
        {"frames 1\ntap Under\n",
         "line 2: tap Under: the point (540, 960) hits Canvas/Cover, not Canvas/Under"},
        {"press Under\n", "line 1: press Under: the point (540, 960) hits Canvas/Cover"},
        {"drag Canvas/Under 100 0\n", "line 1: drag Canvas/Under: the point (540, 960) hits"},
        {"tap Away\n", "line 1: tap Away: Canvas/Away is not visible (outside the canvas)"},
        {"tap Flat\n", "line 1: tap Flat: Canvas/Flat is not visible (zero-sized)"},
        {"tap Loose/Twin\n",
         "line 1: tap Loose/Twin: Loose/Twin is not visible (not under a canvas)"},
        {"tap Canvas/Twin\n", "line 1: tap Canvas/Twin: Canvas/Twin is not visible (inactive)"},
        {"tap Label\n", "line 1: tap Label: the point (540, 192) hits nothing, not Board/Label"},
        {"expect Away\n", "line 1: expect Away: not visible (outside the canvas)"},
        {"expect Nowhere\n", "line 1: expect Nowhere: not visible (no active node)"},
        {"expect-not Open\n", "line 1: expect-not Open: Canvas/Open is visible"},
        {"log /nonexistent/dir/run.log\n", "line 1: cannot write /nonexistent/dir/run.log"},
        // A press on the label inside the button counts as one on the button; the visible twin wins
        // over the one off the canvas; hidden nodes are skipped by tap-if and expect-not.
        {"tap Open\npress Canvas/Open/Caption\ntap Twin\ntap-if Away\ntap-if Flat\ntap-if Nowhere\n"
         "expect Open\nexpect Twin\nexpect-not Away\nexpect-not Loose/Twin\nexpect-not Nowhere\n",
         nullptr},
    };
    for (const auto& c : cases) {
        GameProcess::Result r = run(c.script);
        if (!c.expected) {
            EXPECT_EQ(r.exitCode, 0) << c.script << r.output;
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << c.script;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.script << r.output;
    }

    // tap-if taps what is visible (and checks the tap as tap does); log keeps the run's lines.
    auto tree = dir.path() / "tree.json";
    auto log = dir.path() / "run.log";
    GameProcess::Result tapped = run("log " + log.string() + "\ntap-if Open\nwait 1\ndump " +
                                     tree.string() + "\nscreenshot x.png\n");
    EXPECT_EQ(tapped.exitCode, 1);
    auto after = readJson(tree);
    ASSERT_TRUE(after.is_object()) << tapped.output;
    const auto* open = GameProcess::findNode(after["roots"][0], "Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->value("opacity", 1.0), 0.0);
    std::ifstream logIn(log);
    std::stringstream logText;
    logText << logIn.rdbuf();
    EXPECT_EQ(logText.str(), "[error] button Canvas/Open: no TransformTween for Play\n");
    EXPECT_EQ(run("tap-if Under\n").exitCode, 1);
}

// A data file with a property of the wrong type is refused like any other bad file: the game
// goes on, and what it saved is on disk when it quits.
TEST(AppRun, MistypedPropertyInAPopupIsRefusedAndTheGameGoesOn) {
    TempDir dir;
    std::filesystem::copy(PROBETA_DATA_DIR, dir.path() / "data",
                          std::filesystem::copy_options::recursive);
    auto popupFile = dir.path() / "data/Emergentes/EmergenteMas.json";
    auto popup = readJson(popupFile);
    ASSERT_TRUE(popup["components"].is_array());
    bool patched = false;
    for (auto& c : popup["components"]) {
        if (c.contains("transitions")) {
            c["transitions"][0]["from"] = 1;
            patched = true;
        }
    }
    ASSERT_TRUE(patched);
    std::ofstream(popupFile) << popup.dump();
    // Choosing the first phase saves; the more menu opens a second after.
    auto script =
        dir.write("more.txt", "frames 30\ntap cmdEmpezarFase1\nframes 60\ntap cmdMas\nframes 5\n");
    GameProcess::Result r =
        probeta("--headless --ads none --data-dir '" + (dir.path() / "data").string() +
                    "' --script '" + script.string() + "'",
                dir);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Emergentes/EmergenteMas.json: EmergenteMas: Animator.transitions"),
              std::string::npos)
        << r.output;
    auto saved = readJson(dir.path() / "profile/prefs.json");
    EXPECT_TRUE(saved.is_object() && saved.contains("Datos")) << r.output;
}

// A setting changed right before quitting is on disk once the game is gone.
TEST(AppRun, ASettingChangedRightBeforeQuittingIsKept) {
    TempDir dir;
    auto script = dir.write("settings.txt",
                            "frames 30\ntap cmdEmpezarFase1\nframes 60\ntap cmdMas\nwait 1\n"
                            "tap cmdAjustesMas\nwait 1\ntap cmdMovimientoReducido\nquit\n");
    GameProcess::Result r =
        probeta("--headless --ads none --script '" + script.string() + "'", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto saved = readJson(dir.path() / "profile/prefs.json");
    ASSERT_TRUE(saved.is_object() && saved.contains("Ajustes")) << r.output;
    auto settings = nlohmann::json::parse(saved["Ajustes"].get<std::string>(), nullptr, false);
    EXPECT_EQ(settings["movimientoReducido"], true) << saved["Ajustes"];
}

// A save that cannot reach the disk is not a success.
TEST(AppRun, ProfileThatCannotBeSavedFailsTheRun) {
    TempDir dir;
    auto script = dir.write("save.txt", "frames 30\ntap cmdEmpezarFase1\nframes 5\n");
    for (bool writable : {true, false}) {
        // A file size limit of one block (root included) lets the folder be made and probed
        // but no profile be written; the signal it raises is ignored, as a game would.
        SCOPED_TRACE(writable ? "writable" : "no room for the profile");
        const std::string limit = writable ? "" : "trap '' XFSZ; ulimit -f 1; ";
        auto profile = dir.path() / (writable ? "profile" : "full");
        GameProcess::Result r =
            GameProcess::run("--headless --ads none --profile-dir '" + profile.string() +
                                 "' --script '" + script.string() + "'",
                             limit);
        EXPECT_EQ(r.exitCode, writable ? 0 : 1) << r.output;
        EXPECT_EQ(r.output.find("the profile could not be saved") != std::string::npos, !writable)
            << r.output;
    }
}

// An error nothing else caught stops the game with a log line, a written profile and exit 1.
TEST(AppRun, LastResortGuardLogsFlushesAndFails) {
    struct CountingStore : eng::MemoryPreferenceStore {
        int flushes = 0;
        bool flush() override {
            ++flushes;
            return true;
        }
    };
    struct Case {
        std::function<int()> body;
        int exitCode;
        const char* logged;
        int flushes;
    } cases[] = {
        {[] { return 0; }, 0, nullptr, 0},
        {[] { return 1; }, 1, nullptr, 0},
        {[]() -> int { throw std::runtime_error("type_error.302"); }, 1, "type_error.302", 1},
        {[]() -> int { throw 7; }, 1, "unknown type", 1},
    };
    for (const auto& c : cases) {
        CountingStore store;
        eng::LogCapture log;
        EXPECT_EQ(FatalErrorGuard::run(store, c.body), c.exitCode);
        EXPECT_EQ(store.flushes, c.flushes);
        if (c.logged) {
            EXPECT_EQ(log.count(c.logged), 1);
        } else {
            EXPECT_EQ(log.count("unexpected error"), 0);
        }
    }
}

}  // namespace
