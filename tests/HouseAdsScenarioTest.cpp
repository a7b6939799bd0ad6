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

}  // namespace
