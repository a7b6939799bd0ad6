#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "EngineHarness.h"
#include "GameProcess.h"
#include "Scripts/Menu.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

using nlohmann::json;

int fromEnvironment(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// Every level key the tables of a language name.
std::set<std::string> tableLevels(const std::string& language) {
    eng::ResourceStore data(PROBETA_DATA_DIR);
    std::set<std::string> keys;
    for (const auto& phase : Menu::fases()) {
        const std::string* text = data.text(Menu::rutaConstructor(language, phase));
        if (!text) continue;
        for (const auto& line : eng::TextTable::lines(*text)) {
            auto fields = eng::TextTable::fields(eng::TextTable::trim(line));
            if (fields.size() >= 4) keys.insert(fields[0]);
        }
    }
    return keys;
}

// What is wrong with the saved profile in `dir`: unreadable, negative hearts or coins, points
// past a level's limit, a level of the tables missing. No profile yet is no fault unless
// `required` (the gallery saves nothing, nor does a start that only shows the menu).
std::vector<std::string> profileFaults(const std::filesystem::path& dir, bool required) {
    std::ifstream in(dir / "prefs.json");
    if (!in)
        return required ? std::vector<std::string>{"no prefs.json"} : std::vector<std::string>{};
    json prefs = json::parse(in, nullptr, false);
    if (!prefs.is_object() || !prefs.contains("Datos") || !prefs["Datos"].is_string())
        return {"prefs.json has no profile text"};
    json p = json::parse(prefs["Datos"].get<std::string>(), nullptr, false);
    if (!p.is_object()) return {"the profile is not a JSON object"};
    std::vector<std::string> faults;
    for (const char* counter : {"vidas", "monedas"}) {
        if (!p[counter].is_number_integer() || p[counter].get<long long>() < 0)
            faults.push_back(std::string(counter) + " = " + p[counter].dump());
    }
    const json& keys = p["keysDicNiveles"];
    const json& values = p["valuesDicNiveles"];
    if (!keys.is_array() || !values.is_array() || keys.size() != values.size())
        return {"the level lists do not pair up"};
    std::set<std::string> stored;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        stored.insert(keys[i].get<std::string>());
        json level = json::parse(values[i].get<std::string>(), nullptr, false);
        int points = level.value("puntosActuales", 0);
        int limit = level.value("limitePuntos", 0);
        if (points < 0 || points > limit) {
            faults.push_back(keys[i].get<std::string>() + " has " + std::to_string(points) +
                             " points of " + std::to_string(limit));
        }
    }
    std::string language = p.value("idioma", "Spanish");
    for (const auto& key : tableLevels(language == "Ninguno" ? "Spanish" : language)) {
        if (!stored.count(key)) faults.push_back("level " + key + " is missing");
    }
    return faults;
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
                auto faults = profileFaults(dir.path() / "p", false);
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
            auto faults = profileFaults(dir.path() / "p", saved);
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
