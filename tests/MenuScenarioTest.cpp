#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineHarness.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

const json* nodeIn(const json& tree, const std::string& name) {
    for (const auto& root : tree["roots"]) {
        if (auto* n = GameProcess::findNode(root, name)) return n;
    }
    for (const auto& root : tree["kept"]) {
        if (auto* n = GameProcess::findNode(root, name)) return n;
    }
    return nullptr;
}

std::string textOf(const json& tree, const std::string& name) {
    const json* n = nodeIn(tree, name);
    if (!n) return "(missing)";
    for (const auto& c : (*n)["components"]) {
        if (c["type"] == "Text") return c["text"];
    }
    return "(no text)";
}

bool interactable(const json& tree, const std::string& name) {
    const json* n = nodeIn(tree, name);
    if (!n) return false;
    for (const auto& c : (*n)["components"]) {
        if (c["type"] == "Button") return c["interactable"];
    }
    return false;
}

json load(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// From a fresh profile: the menu, a swipe, "Fase1", its first level played to the end, the
// second level open, two hearts lost to the clock and won back by waiting; then a second run
// of the game finds it all.
TEST(MenuScenario, APlayersFirstSessionIsKeptAcrossARestart) {
    TempDir dir;
    auto out = [&](const char* name) { return (dir.path() / name).string(); };
    std::ostringstream s;
    s << "frames 30\ntap cmdEmpezarFase1\nframes 30\n"
      << "drag ScrollSnaptMenu -300 0\nwait 1\ndump " << out("swiped.json") << "\n"
      << "drag ScrollSnaptMenu 300 0\nwait 1\ntap Fase1\nframes 30\ntap F1_Nivel1\nframes 90\n";
    for (int i = 0; i < 5; ++i) {
        if (i > 0) s << "tap cmdSiguiente\nwait 1.9\n";
        s << "tap OpcionCorrecta\nwait 1.7\n";
    }
    s << "wait 3\ntap cmdEtapas\nframes 30\ndump " << out("levels.json") << "\n"
      << "tap F1_Nivel2\nframes 90\nwait 26\ntap cmdSiguiente\nwait 27\ntap cmdSiguiente\nframes "
         "5\n"
      << "dump " << out("lost.json") << "\n"
      << "clock +600\nfocus lost\nfocus gained\nframes 5\ndump " << out("back.json") << "\nquit\n";
    auto first = dir.write("first.txt", s.str());
    std::string common =
        "--headless --ads none --language es --seed 3 --profile-dir '" + out("p") + "' --script ";
    ASSERT_EQ(GameProcess::run(common + "'" + first.string() + "'").exitCode, 0);

    json swiped = load(out("swiped.json"));
    bool selectedFase2 = false;
    for (const auto& c : (*nodeIn(swiped, "ScrollSnaptMenu"))["components"]) {
        if (c["type"] == "ScrollSnapt") selectedFase2 = c["objetoSeleccionado"] == 1;
    }
    EXPECT_TRUE(selectedFase2);

    json levels = load(out("levels.json"));
    EXPECT_EQ(levels["scene"], "Etapas");
    EXPECT_TRUE(interactable(levels, "F1_Nivel2"));
    EXPECT_FALSE(interactable(levels, "F1_Nivel3"));

    json lost = load(out("lost.json"));
    EXPECT_EQ(textOf(lost, "txtVidasHud"), "8");
    json back = load(out("back.json"));
    EXPECT_EQ(textOf(back, "txtVidasHud"), "10");

    // A second run of the game, with the same ten minutes gone by.
    auto second = dir.write("second.txt",
                            "frames 30\nclock +600\nfocus lost\nfocus gained\nframes 5\n"
                            "tap Fase1\nframes 30\ndump " +
                                out("again.json") + "\n");
    ASSERT_EQ(GameProcess::run(common + "'" + second.string() + "'").exitCode, 0);
    json again = load(out("again.json"));
    EXPECT_EQ(again["scene"], "Etapas");
    EXPECT_EQ(textOf(again, "txtVidasHud"), "10");
    EXPECT_TRUE(interactable(again, "F1_Nivel2"));
    EXPECT_EQ(nodeIn(again, "MenuEleccion"),
              nullptr);  // the first-start choice is not offered again
    const json* tile = nodeIn(again, "F1_Nivel1");
    ASSERT_NE(tile, nullptr);
    const json* points = GameProcess::findNode(*tile, "txtPuntos");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ((*points)["components"][0]["text"], "5/5");
}

}  // namespace
