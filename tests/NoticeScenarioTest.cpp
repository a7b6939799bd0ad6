#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineHarness.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

struct NoticeCase {
    const char* name;
    int hearts, coins;
    const char* steps;  // script lines from the main menu up to the tap that brings the notice
};

class Notice : public testing::TestWithParam<NoticeCase> {};

// A notice is shown where it covers none of the controls the player can press.
TEST_P(Notice, CoversNoControl) {
    const NoticeCase& c = GetParam();
    TempDir dir;
    json datos = {{"idioma", "Portugues"},
                  {"vidas", c.hearts},
                  {"monedas", c.coins},
                  {"mostroMenuEleccion", true}};
    dir.write("p/prefs.json", json{{"Datos", datos.dump()}}.dump());
    dir.write("p/consent.json", R"({"personalizados": false})");
    auto dump = (dir.path() / "notice.json").string();
    auto script =
        dir.write("notice.txt", "frames 5\nad fail appopen\nframes 30\n" + std::string(c.steps) +
                                    "\nframes 2\nexpect Aviso\ndump " + dump + "\n");
    GameProcess::Result r =
        GameProcess::run("--headless --ads scripted --seed 3 --language pt --profile-dir '" +
                         (dir.path() / "p").string() + "' --script '" + script.string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(GameProcess::controlsUnder(GameProcess::loadDump(dump), "Aviso"),
              std::vector<std::string>{});
}

const char* const kLevelWon =
    "tap Fase1\nframes 30\ntap F1_Nivel1\nframes 90\n"
    "tap OpcionCorrecta\nwait 1.7\ntap cmdSiguiente\nwait 1.9\n"
    "tap OpcionCorrecta\nwait 1.7\ntap cmdSiguiente\nwait 1.9\n"
    "tap OpcionCorrecta\nwait 1.7\ntap cmdSiguiente\nwait 1.9\n"
    "tap OpcionCorrecta\nwait 1.7\ntap cmdSiguiente\nwait 1.9\n"
    "tap OpcionCorrecta\nwait 3\ntap cmdCompartirLogro";

INSTANTIATE_TEST_SUITE_P(
    Screens, Notice,
    testing::Values(NoticeCase{"LifelineWithoutCoins", 5, 0,
                               "tap Fase1\nframes 30\ntap F1_Nivel1\nwait 2\ntap cmdAyudaCambio"},
                    NoticeCase{"LevelWithoutHearts", 0, 0,
                               "tap cmdCerrar\nwait 1\ntap Fase1\nframes 30\ntap F1_Nivel1"},
                    NoticeCase{"ShopWithoutCoins", 5, 0, "tap cmdTienda\nwait 1\ntap cmdCompra1"},
                    NoticeCase{"ShopVideoNotReady", 5, 0,
                               "tap cmdTienda\nwait 1\ntap cmdCompraVideo"},
                    NoticeCase{"ShareOnLevelComplete", 5, 0, kLevelWon}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
