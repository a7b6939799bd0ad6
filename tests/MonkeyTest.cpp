#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "GameProcess.h"
#include "ProfileCheck.h"

namespace {

int fromEnvironment(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

bool sanitizerSpoke(const std::string& output) {
    return output.find("runtime error") != std::string::npos ||
           output.find("AddressSanitizer") != std::string::npos ||
           output.find("LeakSanitizer") != std::string::npos;
}

// Seeded random input against the real game from every scene: when the game quits (the
// monkey found the exit), it starts again on the same profile until the events are spent.
// After each run the saved profile is valid, and the next start works. PROBETA_MONKEY_SEEDS,
// PROBETA_MONKEY_EVENTS and PROBETA_MONKEY_FIRST_SEED make the batch longer (tools/monkey.sh).
TEST(Monkey, RandomInputKeepsTheProfileValidFromEveryScene) {
    const int seeds = fromEnvironment("PROBETA_MONKEY_SEEDS", 2);
    const int events = fromEnvironment("PROBETA_MONKEY_EVENTS", 400);
    const int firstSeed = fromEnvironment("PROBETA_MONKEY_FIRST_SEED", 1);
    const std::vector<std::string> scenes{"Menu", "Etapas", "Juego --level F1_Nivel1",
                                          "Juego --level F2_Nivel3", "Gallery"};
    const std::regex done("monkey: ([0-9]+) events");
    long long total = 0;
    int runs = 0;
    int failures = 0;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        for (const auto& scene : scenes) {
            TempDir dir;
            std::string profile = "--profile-dir '" + (dir.path() / "p").string() + "' ";
            std::string where = "seed " + std::to_string(seed) + ", --scene " + scene;
            bool failed = false;
            for (int left = events, start = 0; left > 0 && !failed; ++start) {
                std::string args = "--headless " + profile + "--seed " +
                                   std::to_string(seed * 1000 + start) + " --monkey " +
                                   std::to_string(left) + " --scene " + scene;
                GameProcess::Result r = GameProcess::run(args);
                ++runs;
                std::smatch m;
                bool ok = r.exitCode == 0 && !sanitizerSpoke(r.output) &&
                          std::regex_search(r.output, m, done);
                EXPECT_TRUE(ok) << where << ": probeta " << args << "\n" << r.output;
                auto faults = ProfileCheck::faults(dir.path() / "p", false);
                EXPECT_TRUE(faults.empty()) << where << ": " << faults.front();
                failed = !ok || !faults.empty();
                if (ok) {
                    int n = std::stoi(m[1]);
                    total += n;
                    left -= n;
                    // A start that quits before any event still counts, so the loop ends.
                    if (n == 0) --left;
                }
            }
            bool saved = std::filesystem::exists(dir.path() / "p" / "prefs.json");
            GameProcess::Result next = GameProcess::run("--headless --frames 30 " + profile);
            ++runs;
            auto faults = ProfileCheck::faults(dir.path() / "p", saved);
            bool started = next.exitCode == 0 && !sanitizerSpoke(next.output);
            EXPECT_TRUE(started) << where << ": the next start\n" << next.output;
            EXPECT_TRUE(faults.empty()) << where << ", after the next start: " << faults.front();
            failed = failed || !started || !faults.empty();
            failures += failed;
        }
    }
    std::cout << "monkey: " << total << " events in " << runs << " runs, seeds " << firstSeed
              << ".." << firstSeed + seeds - 1 << " x " << scenes.size() << " scenes, " << failures
              << " failures\n";
}

}  // namespace
