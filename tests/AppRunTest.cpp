#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineHarness.h"
#include "GameProcess.h"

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

TEST(AppRun, BadFlagsAreRefusedWithExitCodeTwo) {
    TempDir dir;
    for (const char* args : {"--bogus", "--frames", "--frames -3", "--frames ten",
                             "--language Spanish", "--seed x", "--headless --screenshot a.png"}) {
        GameProcess::Result r = probeta(args, dir);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("usage: probeta"), std::string::npos) << args;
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

}  // namespace
