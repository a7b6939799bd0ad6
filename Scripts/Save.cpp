#include "Scripts/Save.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Scripts/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/services/JsonRecord.h"
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"

namespace {

eng::PreferenceStore* store() {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) eng::Log::error("Save: no engine is running; the profile is not stored");
    return engine ? &engine->prefs() : nullptr;
}

// Writes over the lists in place, so their strings keep their capacity from save to save.
template <class Record>
void fillImage(const eng::OrderedMap<Record>& map, std::vector<std::string>& keys,
               std::vector<std::string>& values) {
    keys.resize(map.size());
    values.resize(map.size());
    std::size_t i = 0;
    for (const auto& [key, record] : map) {
        keys[i] = key;
        values[i].clear();
        eng::appendRecord(values[i], record);
        ++i;
    }
}

// Adds the records of `extra` whose keys the lists do not hold yet.
template <class Record>
void appendImage(const eng::OrderedMap<Record>& extra, std::vector<std::string>& keys,
                 std::vector<std::string>& values) {
    for (const auto& [key, record] : extra) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(key);
        values.push_back(eng::writeRecord(record));
    }
}

// Rebuilds a map from its two lists; a record that cannot be read is skipped, not guessed.
template <class Record>
void readImage(const char* what, const std::vector<std::string>& keys,
               const std::vector<std::string>& values, eng::OrderedMap<Record>& map) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        if (i >= values.size()) {
            eng::Log::error(std::string("saved ") + what + " \"" + key +
                            "\" has no record text; skipped");
            continue;
        }
        if (map.contains(key)) {
            eng::Log::error(std::string("saved ") + what + " \"" + key +
                            "\" appears twice; the first one stands");
            continue;
        }
        Record record;
        if (!eng::readRecord(values[i], record, std::string("saved ") + what + " " + key)) {
            eng::Log::error(std::string("saved ") + what + " \"" + key +
                            "\" is not valid JSON; skipped");
            continue;
        }
        map.insert(key, std::move(record));
    }
}

}  // namespace

void Save::Guardar() {
    auto& run = GameManager::instance();
    auto& profile = GameManagerGuardar::instance();
    fillImage(run.dicFases, profile.keysDicFases, profile.valuesDicFases);
    fillImage(run.dicNiveles, profile.keysDicNiveles, profile.valuesDicNiveles);
    appendImage(run.nivelesApartados, profile.keysDicNiveles, profile.valuesDicNiveles);
    fillImage(run.dicColeccionables, profile.keysDicColeccionables,
              profile.valuesDicColeccionables);
    static std::string text;  // reused: the profile is saved after every answer
    text.clear();
    eng::appendRecord(text, profile);
    if (eng::PreferenceStore* prefs = store()) prefs->set(kKey, text);
}

void Save::Cargar() {
    eng::PreferenceStore* prefs = store();
    if (!prefs) return;
    const std::string text = prefs->get(kKey);
    auto& profile = GameManagerGuardar::instance();
    if (!eng::readRecord(text, profile, "saved profile")) {
        std::string kept = prefs->keepAside("Datos-unreadable", text);
        eng::Log::error("the saved profile is not valid JSON; starting from the defaults" +
                        (kept.empty() ? std::string() : " (its text is kept in " + kept + ")"));
        return;
    }
    auto& run = GameManager::instance();
    readImage("phase", profile.keysDicFases, profile.valuesDicFases, run.dicFases);
    readImage("level", profile.keysDicNiveles, profile.valuesDicNiveles, run.dicNiveles);
    readImage("collectible", profile.keysDicColeccionables, profile.valuesDicColeccionables,
              run.dicColeccionables);
}
