/*
 * Runs the checks of the game's data files against one resource store and joins their faults into
 * a single list. checkAll() sets the order: level tables, question banks phase by phase,
 * translation tables, collectible catalogues, and last the scenes and templates. Banks and
 * catalogues are handed to their own checkers; the other checks are done here. Each check builds
 * its own list and shares nothing with the others but the store. Scenes and templates are tested
 * by building them in a headless engine.
 */
#include "checks/DataChecker.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "Scripts/GameTypes.h"
#include "Scripts/Menu.h"
#include "checks/CatalogueCheck.h"
#include "checks/PhaseBankCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/SceneLoader.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

// The names are parts of the resource paths, and "Spanish" is the reference of the translation
// check.
const std::vector<std::string> kLanguages{"Spanish", "English", "Portugues"};

// The ranks grow with the difficulty so that two levels can be compared; -1 marks a name that is
// not exactly one of the three.
int difficultyRank(const std::string& d) {
    if (d == "Facil") return 0;
    if (d == "Intermedio") return 1;
    if (d == "Dificil") return 2;
    return -1;
}

bool isPositiveNumber(const std::string& s) {
    // Four digits at most, so the range is 1 to 9999 and stoi cannot overflow and throw. Signs and
    // spaces fail the digit test.
    if (s.empty() || s.size() > 4) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return std::stoi(s) > 0;
}

}  // namespace

std::vector<DataFault> DataChecker::checkAll() {
    std::vector<DataFault> all;
    auto add = [&](std::vector<DataFault> more) {
        all.insert(all.end(), more.begin(), more.end());
    };
    add(checkConstructorTables());
    for (const auto& phase : Menu::fases()) add(checkPhaseBanks(phase));
    add(checkTranslationTables());
    add(checkCollectibleCatalogues());
    add(checkScenesAndTemplates());
    return all;
}

std::vector<DataFault> DataChecker::checkPhaseBanks(const std::string& phase) {
    return PhaseBankCheck(store_, phase).faults();
}

// The format of each level line; whether the languages agree is the bank check's.
std::vector<DataFault> DataChecker::checkConstructorTables() {
    std::vector<DataFault> faults;
    for (const auto& phase : Menu::fases()) {
        for (const auto& lang : kLanguages) {
            std::string path = Menu::rutaConstructor(lang, phase);
            const std::string* text = store_.text(path);
            // A missing table gives no fault from this check.
            if (!text) continue;
            std::string file = PhaseBankCheck::fileName(store_, path);
            auto fault = [&](int line, std::string message) {
                faults.push_back({file, line, std::move(message)});
            };
            // Made anew for each table, so the same key in another language is no repeat.
            std::map<std::string, int> keys;
            // Rank 0 is the lowest, so the first level may have any known difficulty.
            int n = 0, lastRank = 0;
            bool first = true;
            for (const auto& raw : eng::TextTable::lines(*text)) {
                ++n;
                if (raw.size() < 2) continue;
                auto f = eng::TextTable::fields(eng::TextTable::trim(raw));
                // The fields up to f[3] are read below, so a shorter line ends here. It does not
                // use up the first-level test either, as first is still true.
                if (f.size() < 4) {
                    fault(n, "a level line needs key;label;points;difficulty");
                    continue;
                }
                // Drops the first four letters of the phase: "Fase1" gives "1" and so "F1_Nivel1".
                std::string firstKey = "F" + phase.substr(4) + "_Nivel1";
                if (first && f[0] != firstKey) fault(n, "the first level must be " + firstKey);
                first = false;
                if (auto [at, isNew] = keys.emplace(f[0], n); !isNew) {
                    fault(n, "level " + f[0] + " again (line " + std::to_string(at->second) + ")");
                }
                if (f[1].empty()) fault(n, f[0] + ": no label");
                if (!isPositiveNumber(f[2])) fault(n, f[0] + ": points limit " + f[2]);
                int rank = difficultyRank(f[3]);
                if (rank < 0) {
                    fault(n, f[0] + ": unknown difficulty " + f[3]);
                } else if (rank < lastRank) {
                    // lastRank is not lowered here. After Facil, Dificil, Intermedio, Intermedio
                    // it is still 2, so both of the last two are reported.
                    fault(n, f[0] + ": " + f[3] + " after a harder level");
                } else {
                    lastRank = rank;
                }
            }
        }
    }
    return faults;
}

// Every key in the three languages, in the same order, each with a translation.
std::vector<DataFault> DataChecker::checkTranslationTables() {
    std::vector<DataFault> faults;
    struct Entry {
        std::string key;
        int line;
    };
    std::map<std::string, std::vector<Entry>> keys;
    for (const auto& lang : kLanguages) {
        std::string path = "TxtIdiomas/Txt" + lang;
        std::string file = PhaseBankCheck::fileName(store_, path);
        const std::string* text = store_.text(path);
        // No entry is made in keys for this language, and the comparison below uses that to pass
        // over it instead of reporting each key again.
        if (!text) {
            faults.push_back({file, 0, "no translation table"});
            continue;
        }
        int n = 0;
        for (const auto& line : eng::TextTable::lines(*text)) {
            ++n;
            if (line.empty()) continue;
            auto f = eng::TextTable::fields(line);
            // The lines of this table are split untrimmed, so a carriage return would stay in the
            // last field.
            if (line.find('\r') != std::string::npos) {
                faults.push_back({file, n, "a carriage return would show in the text"});
            }
            if (f.size() < 2 || f[1].empty()) {
                faults.push_back({file, n, f[0] + ": no translation"});
            }
            // Kept even without a translation, so that one bad line does not shift the comparison
            // by position.
            keys[lang].push_back({f[0], n});
        }
    }
    // Creates an empty list if the Spanish table is missing; each key of the other tables is then
    // reported as not Spanish. The reference stays valid because map elements do not move.
    const auto& reference = keys["Spanish"];
    for (const auto& lang : kLanguages) {
        if (lang == "Spanish" || !keys.count(lang)) continue;
        const auto& these = keys[lang];
        std::string file = PhaseBankCheck::fileName(store_, "TxtIdiomas/Txt" + lang);
        // Goes to the end of the longer table, so both absent and surplus keys are found.
        for (std::size_t i = 0; i < std::max(these.size(), reference.size()); ++i) {
            if (i >= these.size()) {
                faults.push_back({file, 0, "no line for " + reference[i].key});
            } else if (i >= reference.size()) {
                faults.push_back({file, these[i].line, these[i].key + ": not a Spanish key"});
            } else if (these[i].key != reference[i].key) {
                faults.push_back(
                    {file, these[i].line,
                     these[i].key + ": the Spanish table has " + reference[i].key + " here"});
                break;  // one shift would report every later line
            }
        }
    }
    return faults;
}

std::vector<DataFault> DataChecker::checkCollectibleCatalogues() {
    return CatalogueCheck(store_).faults();
}

std::vector<DataFault> DataChecker::checkScenesAndTemplates() {
    registerGameTypes();
    // The engine takes its services from this object and the loader works on the engine. Locals
    // are destroyed in reverse order, so this order keeps each one alive for as long as the next
    // needs it.
    eng::HeadlessServices headless(store_);
    eng::Engine engine(headless.services());
    eng::SceneLoader loader(engine);

    std::vector<DataFault> faults;
    namespace fs = std::filesystem;
    std::error_code ec;
    // With the error code, a directory that cannot be read ends the walk instead of throwing.
    for (fs::recursive_directory_iterator it(store_.root(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != ".json" || path.filename() == "settings.json") continue;
        // The generic form has forward slashes on every platform, which the "scenes/" test below
        // needs.
        std::string file = fs::relative(path, store_.root()).generic_string();
        std::string resource = fs::path(file).replace_extension().generic_string();
        bool loaded = false;
        // "scenes/Main.json" becomes the resource "scenes/Main" and is built as the scene "Main",
        // 7 being the length of "scenes/". Any other JSON file is built as a template under its
        // whole resource path.
        if (resource.rfind("scenes/", 0) == 0) {
            // The built nodes are dropped after each file; just the success of the build matters.
            std::vector<std::unique_ptr<eng::Node>> roots;
            loaded = loader.buildScene(resource.substr(7), roots);
        } else {
            loaded = loader.buildTemplate(resource) != nullptr;
        }
        if (loaded) continue;
        // The loader's message starts with the resource it read; the fault names the file.
        std::string message = loader.error();
        // Cuts the resource name and the two characters ": " after it, so "scenes/Main: text"
        // leaves "text". A message that starts otherwise is kept whole.
        if (message.rfind(resource + ": ", 0) == 0) message.erase(0, resource.size() + 2);
        faults.push_back({file, 0, message});
    }
    return faults;
}
