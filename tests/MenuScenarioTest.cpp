#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineHarness.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

bool interactable(const json& tree, const std::string& name) {
    const json* n = GameProcess::nodeIn(tree, name);
    if (!n) return false;
    for (const auto& c : (*n)["components"]) {
        if (c["type"] == "Button") return c["interactable"];
    }
    return false;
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
      << "tap F1_Nivel2\nframes 90\nwait 27.5\ntap cmdSiguiente\nwait 28.5\ntap "
         "cmdSiguiente\nframes "
         "5\n"
      << "dump " << out("lost.json") << "\n"
      << "clock +600\nfocus lost\nfocus gained\nframes 5\ndump " << out("back.json") << "\nquit\n";
    auto first = dir.write("first.txt", s.str());
    std::string common =
        "--headless --ads none --language es --seed 3 --profile-dir '" + out("p") + "' --script ";
    ASSERT_EQ(GameProcess::run(common + "'" + first.string() + "'").exitCode, 0);

    json swiped = GameProcess::loadDump(out("swiped.json"));
    bool selectedFase2 = false;
    for (const auto& c : (*GameProcess::nodeIn(swiped, "ScrollSnaptMenu"))["components"]) {
        if (c["type"] == "ScrollSnapt") selectedFase2 = c["objetoSeleccionado"] == 1;
    }
    EXPECT_TRUE(selectedFase2);

    json levels = GameProcess::loadDump(out("levels.json"));
    EXPECT_EQ(levels["scene"], "Etapas");
    EXPECT_TRUE(interactable(levels, "F1_Nivel2"));
    EXPECT_FALSE(interactable(levels, "F1_Nivel3"));

    json lost = GameProcess::loadDump(out("lost.json"));
    EXPECT_EQ(GameProcess::textOf(lost, "txtVidasHud"), "8");
    json back = GameProcess::loadDump(out("back.json"));
    EXPECT_EQ(GameProcess::textOf(back, "txtVidasHud"), "10");

    // A second run of the game, with the same ten minutes gone by.
    auto second = dir.write("second.txt",
                            "frames 30\nclock +600\nfocus lost\nfocus gained\nframes 5\n"
                            "tap Fase1\nframes 30\ndump " +
                                out("again.json") + "\n");
    ASSERT_EQ(GameProcess::run(common + "'" + second.string() + "'").exitCode, 0);
    json again = GameProcess::loadDump(out("again.json"));
    EXPECT_EQ(again["scene"], "Etapas");
    EXPECT_EQ(GameProcess::textOf(again, "txtVidasHud"), "10");
    EXPECT_TRUE(interactable(again, "F1_Nivel2"));
    EXPECT_EQ(GameProcess::nodeIn(again, "MenuEleccion"),
              nullptr);  // the first-start choice is not offered again
    const json* tile = GameProcess::nodeIn(again, "F1_Nivel1");
    ASSERT_NE(tile, nullptr);
    const json* points = GameProcess::findNode(*tile, "txtPuntos");
    ASSERT_NE(points, nullptr);
    EXPECT_EQ((*points)["components"][0]["text"], "5/5");
}

}  // namespace
