#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineHarness.h"
#include "GameProcess.h"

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

}  // namespace
