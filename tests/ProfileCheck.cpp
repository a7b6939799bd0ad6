#include "ProfileCheck.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "Scripts/Menu.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

using nlohmann::json;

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

}  // namespace

std::optional<json> ProfileCheck::read(const std::filesystem::path& dir, std::string& why) {
    std::ifstream in(dir / "prefs.json");
    if (!in) {
        why = "no prefs.json";
        return std::nullopt;
    }
    json prefs = json::parse(in, nullptr, false);
    if (!prefs.is_object() || !prefs.contains("Datos") || !prefs["Datos"].is_string()) {
        why = "prefs.json has no profile text";
        return std::nullopt;
    }
    json p = json::parse(prefs["Datos"].get<std::string>(), nullptr, false);
    if (!p.is_object()) {
        why = "the profile is not a JSON object";
        return std::nullopt;
    }
    return p;
}

std::vector<std::string> ProfileCheck::faults(const std::filesystem::path& dir, bool required) {
    if (!required && !std::filesystem::exists(dir / "prefs.json")) return {};
    std::string why;
    std::optional<json> read = ProfileCheck::read(dir, why);
    if (!read) return {why};
    json p = *read;  // absent keys read as null
    std::vector<std::string> faults;
    for (const char* counter : {"vidas", "monedas"}) {
        if (!p[counter].is_number_integer() || p[counter].get<long long>() < 0)
            faults.push_back(std::string(counter) + " = " + p[counter].dump());
    }
    json& keys = p["keysDicNiveles"];
    json& values = p["valuesDicNiveles"];
    if (!keys.is_array() || !values.is_array() || keys.size() != values.size())
        return {"the level lists do not pair up"};
    std::set<std::string> stored;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].is_string() || !values[i].is_string()) return {"a level is not text"};
        stored.insert(keys[i].get<std::string>());
        json level = json::parse(values[i].get<std::string>(), nullptr, false);
        if (!level.is_object()) {
            faults.push_back(keys[i].get<std::string>() + " is not a JSON object");
            continue;
        }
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
