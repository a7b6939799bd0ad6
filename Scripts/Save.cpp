#include "Scripts/Save.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Scripts/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/services/JsonRecord.h"
#include "platform/services/JsonText.h"
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"

namespace {

eng::PreferenceStore* store() {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) eng::Log::error("Save: no engine is running; the profile is not stored");
    return engine ? &engine->prefs() : nullptr;
}

// Equal as saved text: floats by their bits, since 0 and -0 are written differently.
template <class M>
bool sameValue(const M& a, const M& b) {
    if constexpr (std::is_same_v<M, float>) {
        // memcpy, not std::bit_cast: the browser's standard library lacks it.
        std::uint32_t x = 0, y = 0;
        std::memcpy(&x, &a, sizeof x);
        std::memcpy(&y, &b, sizeof y);
        return x == y;
    } else {
        return a == b;
    }
}

template <class Record>
bool sameRecord(const Record& a, const Record& b) {
    return std::apply(
        [&](const auto&... f) { return (sameValue(a.*(f.member), b.*(f.member)) && ...); },
        Record::jsonFields());
}

// One map's save image as last saved: each record with its text and that text already
// escaped as a string of the profile, so a save rewrites only the records that changed
// (an answer changes one level), and the joined lists in place or from the first of them.
// The maps mark what they change: a save looks at the marked records only, and at all of
// them when a map changed whole (a load, a new catalogue, a key added or removed).
template <class Record>
class ImageCache {
  public:
    using Map = eng::OrderedMap<Record>;

    // Brings the profile's two lists up to date with `map`'s records, then those of
    // `setAside` whose keys `map` lacks, and takes both maps' marks. Lists that something
    // else replaced (a load, a fresh profile) are rebuilt whole.
    void refresh(std::vector<std::string>& keys, std::vector<std::string>& values, Map& map,
                 Map* setAside = nullptr) {
        const bool whole =
            !holds(keys, values) || map.allChanged() || (setAside && setAside->allChanged());
        keys_ = &keys;
        values_ = &values;
        if (whole) {
            compareAll(map, setAside);
        } else {
            placed_ = entries_.size();
            firstChanged_ = placed_;
            compareMarked(map);
            if (setAside) compareMarked(*setAside);
        }
        // Records before the first changed one keep their place in the joined lists.
        join(keysJoined_, &Entry::keyText, &Entry::keyEnd);
        join(valuesJoined_, &Entry::valueText, &Entry::valueEnd);
        map.forgetChanges();
        if (setAside) setAside->forgetChanges();
        synced_ = true;
    }
    void forget() {
        entries_.clear();
        synced_ = false;
    }

    void appendKeys(std::string& out) const { appendJoined(out, keysJoined_); }
    void appendValues(std::string& out) const { appendJoined(out, valuesJoined_); }

  private:
    using Source = const typename Map::Entry*;

    struct Entry {
        std::string key;
        Record record;
        Source source = nullptr;   // the map entry it was last taken from
        std::string keyText;       // the key as a JSON string
        std::string valueText;     // the record's text as a JSON string
        std::size_t keyEnd = 0;    // where keyText ends in the joined keys
        std::size_t valueEnd = 0;  // where valueText ends in the joined values
    };

    bool holds(const std::vector<std::string>& keys, const std::vector<std::string>& values) const {
        return synced_ && keys_ == &keys && values_ == &values && keys.size() == entries_.size() &&
               values.size() == entries_.size();
    }

    void compareAll(const Map& map, const Map* setAside) {
        if (!holds(*keys_, *values_)) {
            entries_.clear();
            keys_->clear();
            values_->clear();
        }
        count_ = 0;
        placed_ = entries_.size();
        firstChanged_ = placed_;
        for (const auto& entry : map) add(entry);
        // Set-aside levels follow, unless the catalogue holds them again.
        if (setAside) {
            for (const auto& entry : *setAside) {
                if (!map.contains(entry.first)) add(entry);
            }
        }
        entries_.resize(count_);
        keys_->resize(count_);
        values_->resize(count_);
        slots_.clear();
    }

    void add(const typename Map::Entry& source) {
        const auto& [key, record] = source;
        if (count_ == entries_.size()) {
            entries_.emplace_back();
            keys_->emplace_back();
            values_->emplace_back();
        } else if (entries_[count_].key == key && sameRecord(entries_[count_].record, record)) {
            entries_[count_++].source = &source;
            return;
        }
        entries_[count_].source = &source;
        rebuild(count_++, key, record);
    }

    // A marked entry that is not in the image is a set-aside level the catalogue shadows.
    void compareMarked(const Map& map) {
        if (map.changed().empty()) return;
        if (slots_.empty()) {
            slots_.reserve(entries_.size());
            for (std::size_t i = 0; i < entries_.size(); ++i) slots_.emplace(entries_[i].source, i);
        }
        for (Source source : map.changed()) {
            auto slot = slots_.find(source);
            if (slot == slots_.end()) continue;
            const std::size_t i = slot->second;
            if (!sameRecord(entries_[i].record, source->second)) {
                rebuild(i, source->first, source->second);
            }
        }
    }

    void rebuild(std::size_t i, const std::string& key, const Record& record) {
        Entry& e = entries_[i];
        const std::size_t keySize = e.keyText.size();
        const std::size_t valueSize = e.valueText.size();
        e.key = key;
        e.record = record;
        std::string& text = (*values_)[i];
        text.clear();
        eng::appendRecord(text, record);
        (*keys_)[i] = key;
        e.keyText.clear();
        eng::JsonText::appendString(e.keyText, key);
        e.valueText.clear();
        eng::JsonText::appendString(e.valueText, text);
        // A text of the same length takes its old place (an answer's points mostly keep
        // theirs); any other change rewrites the joined lists from here on.
        if (i < placed_ && keySize == e.keyText.size() && valueSize == e.valueText.size()) {
            overwrite(keysJoined_, e.keyText, e.keyEnd);
            overwrite(valuesJoined_, e.valueText, e.valueEnd);
        } else {
            firstChanged_ = std::min(firstChanged_, i);
        }
    }

    static void overwrite(std::string& joined, const std::string& text, std::size_t end) {
        joined.replace(end - text.size(), text.size(), text);
    }

    // Keeps `joined` as the list's text without its closing bracket, rewritten from the first
    // changed record (or from where the list now ends, when it got shorter).
    void join(std::string& joined, const std::string Entry::*text, std::size_t Entry::*end) {
        const std::size_t first = std::min(firstChanged_, entries_.size());
        if (first == 0) {
            joined.assign(1, '[');
        } else {
            joined.resize(entries_[first - 1].*end);
        }
        for (std::size_t i = first; i < entries_.size(); ++i) {
            if (i) joined += ',';
            joined += entries_[i].*text;
            entries_[i].*end = joined.size();
        }
    }

    static void appendJoined(std::string& out, const std::string& joined) {
        out += joined;
        out += ']';
    }

    std::vector<Entry> entries_;
    std::unordered_map<Source, std::size_t> slots_;  // by source, filled when first needed
    bool synced_ = false;                            // the lists are the ones this cache last wrote
    std::size_t count_ = 0;
    std::size_t placed_ = 0;  // entries whose texts are in the joined lists
    std::size_t firstChanged_ = 0;
    std::string keysJoined_;
    std::string valuesJoined_;
    std::vector<std::string>* keys_ = nullptr;
    std::vector<std::string>* values_ = nullptr;
};

struct ProfileImage {
    ImageCache<ClaseFases> phases;
    ImageCache<ClaseNiveles> levels;
    ImageCache<ClaseColeccionables> collectibles;

    // Writes the list field `member` of the profile from its cache.
    void appendList(std::string& out, std::vector<std::string> GameManagerGuardar::*member) const {
        using G = GameManagerGuardar;
        if (member == &G::keysDicFases) return phases.appendKeys(out);
        if (member == &G::valuesDicFases) return phases.appendValues(out);
        if (member == &G::keysDicNiveles) return levels.appendKeys(out);
        if (member == &G::valuesDicNiveles) return levels.appendValues(out);
        if (member == &G::keysDicColeccionables) return collectibles.appendKeys(out);
        collectibles.appendValues(out);
    }
};

ProfileImage& image() {
    static ProfileImage cache;
    return cache;
}

// The profile's text, the same bytes as appendRecord writes, with the six lists of the save
// image taken from their caches.
void appendProfile(std::string& out, const GameManagerGuardar& profile, const ProfileImage& lists) {
    bool first = true;
    auto field = [&](const auto& f) {
        out += first ? '{' : ',';
        first = false;
        out += '"';
        out.append(f.name, f.nameSize);
        out += "\":";
        using Member = std::remove_cvref_t<decltype(profile.*(f.member))>;
        if constexpr (std::is_same_v<Member, std::vector<std::string>>) {
            lists.appendList(out, f.member);
        } else {
            eng::detail::appendValue(out, profile.*(f.member));
        }
    };
    std::apply([&](const auto&... f) { (field(f), ...); }, GameManagerGuardar::jsonFields());
    out += first ? "{}" : "}";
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
        map.updateEach([&](const std::string& key, Record& record) {
            counters(std::string(what) + " " + key + ".", record);
        });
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
    ProfileImage& lists = image();
    lists.phases.refresh(profile.keysDicFases, profile.valuesDicFases, run.dicFases);
    lists.levels.refresh(profile.keysDicNiveles, profile.valuesDicNiveles, run.dicNiveles,
                         &run.nivelesApartados);
    lists.collectibles.refresh(profile.keysDicColeccionables, profile.valuesDicColeccionables,
                               run.dicColeccionables);
    // Two buffers take turns with the store: the profile is saved after every answer.
    static std::string text;
    text.clear();
    appendProfile(text, profile, lists);
    prefs.replace(kKey, text);
}

void Save::Cargar() {
    if (eng::PreferenceStore* prefs = store()) Cargar(*prefs);
}

void Save::Cargar(eng::PreferenceStore& prefs) {
    const std::string text = prefs.get(kKey);
    auto& profile = GameManagerGuardar::instance();
    // The loaded lists hold the stored texts, not the cache's.
    ProfileImage& lists = image();
    lists.phases.forget();
    lists.levels.forget();
    lists.collectibles.forget();
    const eng::Json doc = eng::JsonText::parse(text);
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
