#include "Scripts/Save.h"

#include <algorithm>
#include <limits>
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

// Rebuilds a map from the two lists of its save image in the stored text. Whatever cannot be
// read is logged and skipped, never guessed; returns how many entries or fields that was.
template <class Record>
int readImage(const char* what, const eng::Json& doc, const char* keysField,
              const char* valuesField, eng::OrderedMap<Record>& map) {
    const std::string saved = std::string("saved ") + what;
    const eng::Json none = eng::Json::array();
    const eng::Json& keys = doc.contains(keysField) ? doc[keysField] : none;
    const eng::Json& values = doc.contains(valuesField) ? doc[valuesField] : none;
    if (!keys.is_array() || !values.is_array()) {
        eng::Log::error(saved + " records are not stored as two lists; skipped");
        return 1;
    }
    int skipped = 0;
    auto skip = [&](const std::string& message) {
        eng::Log::error(saved + " " + message + "; skipped");
        ++skipped;
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].is_string()) {
            skip("entry " + std::to_string(i) + " has no key");
            continue;
        }
        const std::string key = keys[i].get<std::string>();
        if (i >= values.size() || !values[i].is_string()) {
            skip("\"" + key + "\" has no record text");
            continue;
        }
        if (map.contains(key)) {
            skip("\"" + key + "\" appears twice; the first one stands");
            continue;
        }
        Record record;
        if (!eng::readRecord(values[i].get<std::string>(), record, saved + " " + key, &skipped)) {
            skip("\"" + key + "\" is not valid JSON");
            continue;
        }
        map.insert(key, std::move(record));
    }
    if (values.size() > keys.size()) skip("record texts without a key");
    return skipped;
}

// Brings loaded numbers into their sane range (hand-edited or damaged profiles); what changed
// goes into `changes` for one log line.
class Acotar {
  public:
    std::vector<std::string> changes;

    void into(const std::string& name, int& value, int low, int high) {
        const int fixed = std::clamp(value, low, high);
        if (fixed != value) note(name, std::to_string(value), std::to_string(fixed));
        value = fixed;
    }
    void into(const std::string& name, float& value, float low, float high) {
        const float fixed = std::clamp(value, low, high);
        if (fixed != value) note(name, eng::Json(value).dump(), eng::Json(fixed).dump());
        value = fixed;
    }
    // Every int field of a record counts something: never below 0.
    template <class T>
    void counters(const std::string& where, T& record) {
        std::apply([&](const auto&... f) { (counter(where + f.name, record.*(f.member)), ...); },
                   T::jsonFields());
    }
    template <class Record>
    void counters(const char* what, eng::OrderedMap<Record>& map) {
        for (auto& [key, record] : map) counters(std::string(what) + " " + key + ".", record);
    }

  private:
    void counter(const std::string& name, int& value) {
        into(name, value, 0, std::numeric_limits<int>::max());
    }
    template <class Other>
    void counter(const std::string&, Other&) {}
    void note(const std::string& name, const std::string& was, const std::string& now) {
        changes.push_back(name + " " + was + " -> " + now);
    }
};

void acotarCargado(GameManagerGuardar& profile, GameManager& run) {
    Acotar a;
    a.counters("", profile);
    // The countdown to the next heart runs from 4:59 down to 0:00.
    a.into("min", profile.min, 0, 4);
    a.into("seg", profile.seg, 0, 59);
    a.counters("phase", run.dicFases);
    a.counters("level", run.dicNiveles);
    a.counters("collectible", run.dicColeccionables);
    if (a.changes.empty()) return;
    std::string line = "saved values out of range, brought into range:";
    for (const auto& change : a.changes) line += " " + change + ";";
    line.pop_back();
    eng::Log::error(line);
}

}  // namespace

void Save::Guardar() {
    if (eng::PreferenceStore* prefs = store()) Guardar(*prefs);
}

void Save::Guardar(eng::PreferenceStore& prefs) {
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
    prefs.set(kKey, text);
}

void Save::Cargar() {
    if (eng::PreferenceStore* prefs = store()) Cargar(*prefs);
}

void Save::Cargar(eng::PreferenceStore& prefs) {
    const std::string text = prefs.get(kKey);
    auto& profile = GameManagerGuardar::instance();
    const eng::Json doc = eng::Json::parse(text, nullptr, false);
    int skipped = 0;
    if (doc.is_discarded() || !eng::readRecordJson(doc, profile, "saved profile", &skipped)) {
        std::string kept = prefs.keepAside("Datos-unreadable", text);
        eng::Log::error("the saved profile is not valid JSON; starting from the defaults" +
                        (kept.empty() ? std::string() : " (its text is kept in " + kept + ")"));
        return;
    }
    auto& run = GameManager::instance();
    skipped += readImage("phase", doc, "keysDicFases", "valuesDicFases", run.dicFases);
    skipped += readImage("level", doc, "keysDicNiveles", "valuesDicNiveles", run.dicNiveles);
    skipped += readImage("collectible", doc, "keysDicColeccionables", "valuesDicColeccionables",
                         run.dicColeccionables);
    acotarCargado(profile, run);
    if (skipped == 0) return;
    // The next save replaces the stored text, so keep what could not be read for a person.
    std::string kept = prefs.keepAside("Datos-damaged", text);
    eng::Log::error("parts of the saved profile could not be read and were skipped" +
                    (kept.empty() ? std::string() : " (its text is kept in " + kept + ")"));
}
