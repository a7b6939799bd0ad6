/*
 * Reads the collectible catalogue of each language into entries and reports what the game could
 * not use or a player could not reach. faults() drives it: read() reports line by line,
 * checkParallel() then holds each translation against the Spanish entries, and the remaining
 * checks look at the Spanish entries alone, since the translations must carry the same codes,
 * targets and kinds. Faults from every step gather in faults_ in the order of the checks. The
 * limits for targets and prices are not fixed numbers but come from levels(), which counts the
 * Spanish level tables.
 */
#include "checks/CatalogueCheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "Scripts/Coleccionables.h"
#include "Scripts/Menu.h"
#include "checks/PhaseBankCheck.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

// The names go into the resource paths as they stand, and "Spanish" is the one the others are
// compared with. saysTarget() treats a language that is neither English nor Spanish as Portuguese,
// so a fourth one needs a branch there.
const std::vector<std::string> kLanguages{"Spanish", "English", "Portugues"};
// checkSet() also walks this set, so a code added here must at once have kMinPerCode collectibles.
const std::set<std::string> kCodes{"C", "P", "E", "IF", "IM", "S", "M"};
// The empty kind is an ordinary collectible; read() gives it to a line without a seventh field.
const std::set<std::string> kKinds{"", "Ver anuncio", "Comprar", "Calificar juego"};
constexpr int kMinCollectibles = 56;
constexpr int kMinPerCode = 4;
constexpr int kMinPurchases = 3;
const int kVideoTargets[] = {1, 3, 5};
// What the popups hold without spilling: the title line, the locked popup's challenge box.
constexpr std::size_t kMaxName = 28;
// The limits count characters as chars() does, not bytes, and the limit itself still fits.
constexpr std::size_t kMaxChallenge = 100;
constexpr std::size_t kMaxInfo = 420;

// Counts UTF-8 characters by leaving out continuation bytes, those of the form 10xxxxxx: "nível"
// has six bytes but counts as 5.
std::size_t chars(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// "Calificar juego" is left out on purpose of the rule in checkTargets(): like an ordinary
// collectible it must be among the challenge keys.
bool isSpecial(const std::string& kind) {
    return kind == "Ver anuncio" || kind == "Comprar";
}

// A whole decimal number above 0, as the game reads a target.
bool readTarget(const std::string& field, int& target) {
    // from_chars takes no leading space or plus sign and reports overflow as an error; comparing
    // the end pointer refuses "12x". The target may be written even when the result is false: "0"
    // leaves 0 and "12x" leaves 12.
    const char* end = field.data() + field.size();
    auto r = std::from_chars(field.data(), end, target);
    return r.ec == std::errc() && r.ptr == end && target > 0;
}

// Fixed ASCII ranges give the same answer under any locale.
bool isWordChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Bytes outside A to Z pass unchanged, so UTF-8 sequences stay whole and accented letters must
// match exactly.
char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `word` stands in `text` on its own (ASCII case ignored): nothing of a word touches it.
bool saysWord(const std::string& text, const std::string& word) {
    // An empty word would compare equal at every position, so it counts as not found.
    if (word.empty() || word.size() > text.size()) return false;
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        bool same = std::equal(word.begin(), word.end(), text.begin() + static_cast<long>(at),
                               [](char a, char b) { return asciiLower(a) == asciiLower(b); });
        // A failed position does not end the search: for "5" in "15 levels in 5 days" the first 5
        // is refused because a 1 touches it, and the second is accepted.
        if (!same) continue;
        std::size_t after = at + word.size();
        if ((at == 0 || !isWordChar(text[at - 1])) &&
            (after == text.size() || !isWordChar(text[after]))) {
            return true;
        }
    }
    return false;
}

// How a challenge may say its target: in digits, and a single time also in words, as the
// language reads best ("once", "a level"; "una vez", "un nivel"; "uma vez", "um nível").
bool saysTarget(const std::string& challenge, const std::string& lang, int target) {
    // Digits are accepted in any language, words just for 1. In English "Finish a level" states
    // the target 1, but a target of 3 needs "3", as "three" is not looked for.
    std::vector<std::string> said{std::to_string(target)};
    if (target == 1) {
        if (lang == "English")
            said.insert(said.end(), {"once", "a", "an"});
        else if (lang == "Spanish")
            said.insert(said.end(), {"una vez", "un", "una"});
        else
            said.insert(said.end(), {"uma vez", "um", "uma"});
    }
    return std::any_of(said.begin(), said.end(),
                       [&](const std::string& word) { return saysWord(challenge, word); });
}

// Sentence ends: a full stop, exclamation or question mark before white space or the end.
long sentencesOf(const std::string& text) {
    long count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '.' && text[i] != '!' && text[i] != '?') continue;
        // A mark inside a number or a run does not count: "3.5" has none, and "Wait... Go!" has
        // two ends, the last dot and the exclamation mark. The cast is needed because isspace is
        // undefined for the negative values that UTF-8 bytes can have as char.
        if (i + 1 == text.size() || std::isspace(static_cast<unsigned char>(text[i + 1]))) ++count;
    }
    return count;
}

}  // namespace

std::vector<DataFault> CatalogueCheck::faults() {
    // Starting empty keeps a second call from reporting the first call's faults again.
    faults_.clear();
    std::map<std::string, std::vector<Entry>> tables;
    // The tables are all read before any comparison, because each translation needs the complete
    // Spanish one.
    for (const auto& lang : kLanguages) tables[lang] = read(lang);
    const auto& spanish = tables["Spanish"];
    for (const auto& lang : kLanguages) {
        if (lang != "Spanish") checkParallel(lang, tables[lang], spanish);
    }
    // These run once, on the source: a wrong target repeated in three languages gives one fault
    // here instead of three.
    checkSet(spanish);
    checkTargets(spanish);
    checkPrices(spanish);
    checkPictures(spanish);
    return faults_;
}

std::string CatalogueCheck::file(const std::string& lang) const {
    return PhaseBankCheck::fileName(store_, Coleccionables::rutaCatalogo(lang));
}

void CatalogueCheck::fault(std::string file, int line, std::string message) {
    faults_.push_back({std::move(file), line, std::move(message)});
}

// The used lines the way the game splits them; a line the game skips or misreads is a fault.
std::vector<CatalogueCheck::Entry> CatalogueCheck::read(const std::string& lang) {
    std::vector<Entry> out;
    const std::string name = file(lang);
    const std::string* text = store_.text(Coleccionables::rutaCatalogo(lang));
    // With no catalogue the list stays empty. For a translation, checkParallel() then adds a fault
    // for each Spanish entry too.
    if (!text) {
        fault(name, 0, "no collectible catalogue");
        return out;
    }
    int n = 0;
    for (const auto& raw : eng::TextTable::lines(*text)) {
        // Counted before the skip below, so that the numbers match the lines of the file.
        ++n;
        if (raw.size() < 2) continue;
        auto f = Coleccionables::camposLinea(raw);
        // An empty result means the line could not be split. The code below takes f[0] to f[4]
        // without a test, so it relies on any other result having at least five fields.
        if (f.empty()) {
            fault(name, n, "a collectible line needs code;key;name;challenge;information;target");
            continue;
        }
        // The values follow the member order of Entry, not that of the line: the kind is the
        // seventh field, but comes before the target, the sixth.
        Entry e{n, f[0], f[1], f[2], f[3], f[4], f.size() > 6 ? f[6] : "", 0};
        const std::string target = f.size() > 5 ? f[5] : "";
        // A bad target, code or kind does not drop the entry. Leaving it out would shift the later
        // entries and make checkParallel() report a wrong key.
        if (!readTarget(target, e.target)) {
            fault(name, n, e.key + ": target '" + target + "' is not a whole number above 0");
        }
        if (!kCodes.count(e.code)) fault(name, n, e.key + ": unknown code " + e.code);
        if (!kKinds.count(e.kind)) fault(name, n, e.key + ": unknown kind " + e.kind);
        checkTexts(lang, name, e);
        out.push_back(std::move(e));
    }
    return out;
}

void CatalogueCheck::checkTexts(const std::string& lang, const std::string& file, const Entry& e) {
    // The limit is inclusive: a name of 28 characters passes, one of 29 is a fault.
    auto tooLong = [&](const char* what, const std::string& text, std::size_t max) {
        if (chars(text) > max) {
            fault(file, e.line,
                  e.key + ": " + what + " of " + std::to_string(chars(text)) +
                      " characters, more than " + std::to_string(max));
        }
    };
    tooLong("a name", e.name, kMaxName);
    tooLong("a challenge", e.challenge, kMaxChallenge);
    tooLong("an information text", e.info, kMaxInfo);
    auto sentences = sentencesOf(e.info);
    if (sentences < 2 || sentences > 3) {
        fault(file, e.line,
              e.key + ": the information text has " + std::to_string(sentences) +
                  " sentences, not two or three");
    }
    // The rating collectible has no count to state, and a target at or below 0 has already been
    // reported by read().
    if (e.kind == "Calificar juego" || e.target <= 0) return;
    if (!saysTarget(e.challenge, lang, e.target)) {
        fault(file, e.line,
              e.key + ": the challenge does not say its target " + std::to_string(e.target));
    }
}

// Same keys in the same order, with the same code, target and kind as the Spanish source.
void CatalogueCheck::checkParallel(const std::string& lang, const std::vector<Entry>& these,
                                   const std::vector<Entry>& spanish) {
    const std::string name = file(lang);
    // Running to the longer length finds extra entries on either side. With 58 Spanish entries and
    // 56 matching ones here, indexes 56 and 57 give two "no line" faults.
    for (std::size_t i = 0; i < std::max(these.size(), spanish.size()); ++i) {
        if (i >= these.size()) {
            fault(name, 0, "no line for " + spanish[i].key);
            continue;
        }
        const Entry& e = these[i];
        if (i >= spanish.size()) {
            fault(name, e.line, e.key + ": not in the Spanish catalogue");
            continue;
        }
        const Entry& es = spanish[i];
        if (e.key != es.key) {
            fault(name, e.line, e.key + ": the Spanish catalogue has " + es.key + " here");
            return;  // one shift would report every later line
        }
        // Name, challenge and information are not compared, as they differ by language.
        if (e.code != es.code)
            fault(name, e.line, e.key + ": code " + e.code + ", Spanish " + es.code);
        if (e.target != es.target) {
            fault(name, e.line,
                  e.key + ": target " + std::to_string(e.target) + ", Spanish " +
                      std::to_string(es.target));
        }
        if (e.kind != es.kind)
            fault(name, e.line, e.key + ": kind '" + e.kind + "', Spanish '" + es.kind + "'");
    }
}

// What the collection as a whole needs: its size, every code filled, every challenge key,
// and the special unlocks.
void CatalogueCheck::checkSet(const std::vector<Entry>& spanish) {
    const std::string name = file("Spanish");
    if (spanish.empty()) return;  // already reported
    if (static_cast<int>(spanish.size()) < kMinCollectibles) {
        fault(name, 0,
              std::to_string(spanish.size()) + " collectibles, fewer than " +
                  std::to_string(kMinCollectibles));
    }
    // keys holds the line where each key first stood; emplace leaves it alone on a repeat, so a
    // third copy also names the first line.
    std::map<std::string, int> keys, perCode;
    std::set<int> videos;
    int purchases = 0;
    for (const auto& e : spanish) {
        if (auto [at, isNew] = keys.emplace(e.key, e.line); !isNew) {
            fault(name, e.line, e.key + " again (line " + std::to_string(at->second) + ")");
        }
        ++perCode[e.code];
        // A set, so two collectibles for 3 videos fill that one target and leave 1 and 5 still to
        // be found.
        if (e.kind == "Ver anuncio") videos.insert(e.target);
        if (e.kind == "Comprar") ++purchases;
    }
    for (const auto& code : kCodes) {
        // The index operator makes a missing code 0, so a code without collectibles is reported
        // like one with too few. Unknown codes were counted too but are not looked up here.
        if (perCode[code] < kMinPerCode) {
            fault(name, 0,
                  "code " + code + ": " + std::to_string(perCode[code]) +
                      " collectibles, fewer than " + std::to_string(kMinPerCode));
        }
    }
    // The reverse of the test in checkTargets(): here a challenge key must have a collectible,
    // there a collectible must have its source of progress.
    for (const auto& key : Coleccionables::clavesDesafios()) {
        if (!keys.count(key))
            fault(name, 0, "no collectible " + key + ", which a challenge counts");
    }
    for (int n : kVideoTargets) {
        if (!videos.count(n)) {
            fault(name, 0, "no Ver anuncio collectible for " + std::to_string(n) + " videos");
        }
    }
    if (purchases < kMinPurchases) {
        fault(name, 0,
              std::to_string(purchases) + " Comprar collectibles, fewer than " +
                  std::to_string(kMinPurchases));
    }
}

// Each collectible moves through exactly one road (the evaluation, or its special unlock),
// towards a target the levels of the game let a player reach.
void CatalogueCheck::checkTargets(const std::vector<Entry>& spanish) {
    const std::string name = file("Spanish");
    const Levels lv = levels();
    // A phase or difficulty without levels gives 0, which makes any positive target tied to it a
    // fault.
    auto at = [](const std::map<std::string, int>& m, const std::string& k) {
        auto it = m.find(k);
        return it == m.end() ? 0 : it->second;
    };
    // The whole set without the one collectible that waits for the rest: 56 entries give 55, and
    // the limits of others - 3 below become 52.
    const int others = static_cast<int>(spanish.size()) - 1;
    // Targets the game sets, and the ceilings of the counts a whole game can give.
    const std::map<std::string, int> exact{
        {"BALANZA TECNICA", 1},
        {"MALLA BESTUR", others},
        {"FENOLFTALEINA", lv.total},
        {"SERPENTIN", lv.total},
        {"BALON DE DESTILACION", at(lv.perPhase, "Fase1")},
        {"PINZAS PARA CRISOLES", at(lv.perPhase, "Fase1")},
        {"CRISOLES DE PLACA DE VIDRIO FILTRANTE", at(lv.perPhase, "Fase2")},
        {"BANOS DE AGUA", at(lv.perPhase, "Fase2")},
        {"BURETA GRADUADA", at(lv.perPhase, "Fase3")},
        {"PLANCHAS DE CALENTAMIENTO", at(lv.perPhase, "Fase3")},
        {"PAPEL DE FILTRO CUALITATIVO", at(lv.perPhase, "Fase4")},
        {"AMARILLO DE METILO", at(lv.perPhase, "Fase4")}};
    // These are upper limits, not fixed values: with 40 levels in total, a target of 40 passes and
    // 41 is a fault. No key stands in both maps, and a key in neither has no limit here.
    const std::map<std::string, int> ceiling{
        {"KITASATO", lv.total},
        {"BALANZA ANALITICA", lv.total},
        {"PIPETA VOLUMETRICA", lv.total},
        {"CRISTALIZADOR", lv.total},
        {"HIDROXIDO DE SODIO", lv.total},
        {"ACETONA", lv.total},
        {"MECHERO BUNSEN", at(lv.perDifficulty, "Facil")},
        {"MEDIDOR DE PH O PEACHIMETRO", at(lv.perDifficulty, "Intermedio")},
        {"HIDROXIDO AMONICO", at(lv.perDifficulty, "Dificil")},
        // Collected before the set is complete, which needs every one of them.
        {"FRASCO LAVADOR O PISETA", others - 3},
        {"CRISOLES", others - 3},
        {"VASO DE PRECIPITADOS", others - 3}};
    const auto& table = Coleccionables::clavesDesafios();
    for (const auto& e : spanish) {
        const bool counted = std::find(table.begin(), table.end(), e.key) != table.end();
        // Exactly one source of progress must hold: a special kind that is also a challenge key
        // has two, and an ordinary one that is not has none.
        if (isSpecial(e.kind) && counted) {
            fault(name, e.line,
                  e.key + ": " + e.kind + ", but a challenge would overwrite its progress");
        } else if (!isSpecial(e.kind) && !counted) {
            fault(name, e.line, e.key + ": no challenge gives it progress");
        }
        if (e.key == "BALANZA TECNICA" && e.kind != "Calificar juego") {
            fault(name, e.line, e.key + ": kind '" + e.kind + "', not Calificar juego");
        }
        if (auto x = exact.find(e.key); x != exact.end() && e.target != x->second) {
            fault(name, e.line,
                  e.key + ": target " + std::to_string(e.target) + ", the game sets " +
                      std::to_string(x->second));
        }
        if (auto c = ceiling.find(e.key); c != ceiling.end() && e.target > c->second) {
            fault(name, e.line,
                  e.key + ": target " + std::to_string(e.target) + ", above the " +
                      std::to_string(c->second) + " a whole game gives");
        }
    }
}

// The dear purchases wait for one, three and six phases of play. An answer that does not
// finish a level pays the clock's seconds plus 3 (13 with 10 s left), the one that does 50.
void CatalogueCheck::checkPrices(const std::vector<Entry>& spanish) {
    const Levels lv = levels();
    // Without any level there is no phase to divide by.
    if (lv.perPhase.empty()) return;
    // Coins an average phase pays, counting one point for each right answer. With 40 levels, 400
    // points and 4 phases: 360 * 13 + 40 * 50 = 6680, and a quarter of that is 1670. The division
    // drops the remainder.
    const int phase =
        ((lv.points - lv.total) * 13 + lv.total * 50) / static_cast<int>(lv.perPhase.size());
    std::vector<int> prices;
    for (const auto& e : spanish) {
        if (e.kind == "Comprar") prices.push_back(e.target);
    }
    for (int phases : {1, 3, 6}) {
        bool found = std::any_of(prices.begin(), prices.end(), [&](int p) {
            // The price must need the last of these phases: at 1670 coins a phase, three phases
            // ask for a price from 3341 to 5010.
            return p > (phases - 1) * phase && p <= phases * phase;
        });
        if (!found) {
            fault(file("Spanish"), 0,
                  "no Comprar price for " + std::to_string(phases) + " phases of " +
                      std::to_string(phase) + " coins");
        }
    }
    for (const auto& e : spanish) {
        // Six phases is also the upper end of the dearest range above, 10020 coins in that
        // example.
        if (e.kind == "Comprar" && e.target > 6 * phase) {
            fault(file("Spanish"), e.line,
                  e.key + ": price " + std::to_string(e.target) + ", above six phases of coins");
        }
    }
}

// The key is the picture's name, so one picture serves the three languages.
void CatalogueCheck::checkPictures(const std::vector<Entry>& spanish) {
    for (const auto& e : spanish) {
        std::string path = "imgColeccionables/" + e.key;
        if (!store_.locate(path, eng::ResourceStore::Kind::Sprite)) {
            fault(path + ".svg", 0, "no picture for " + e.key);
        }
    }
}

// Level counts of the game from the Spanish level tables: all, per phase, per difficulty.
CatalogueCheck::Levels CatalogueCheck::levels() {
    Levels out;
    for (const auto& phase : Menu::fases()) {
        const std::string* text = store_.text(Menu::rutaConstructor("Spanish", phase));
        // A phase without a table is left out of perPhase, so it does not count in the divisor of
        // checkPrices() either.
        if (!text) continue;
        for (const auto& raw : eng::TextTable::lines(*text)) {
            // Trimmed before the split, so that white space at the line's end does not become part
            // of the difficulty, which is a map key below.
            auto f = eng::TextTable::fields(eng::TextTable::trim(raw));
            if (raw.size() < 2 || f.size() < 4) continue;
            ++out.total;
            ++out.perPhase[phase];
            ++out.perDifficulty[f[3]];
            // A level with unreadable points still counts as a level and just adds no points.
            if (int points = 0; readTarget(f[2], points)) out.points += points;
        }
    }
    return out;
}
