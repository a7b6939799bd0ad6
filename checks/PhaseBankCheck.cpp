/*
 * Runs one phase's content rules in stages that share state. The level list is read first, then
 * the questions of earlier phases go into seen_, and then each language's banks are parsed,
 * checked and stored in banks_. Rules that compare languages, and the explanation check, come last
 * because they need every language's bank. Parsing drops malformed lines after reporting them, so
 * later stages can rely on a known type, four or five options and the right answer at options[0].
 */
#include "checks/PhaseBankCheck.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/Menu.h"
#include "checks/ExplanationCheck.h"
#include "checks/TextFold.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

// A picture is named "<name> <number>": a name without spaces, one space, digits.
bool isPictureName(const std::string& pic) {
    // "Gato 12" passes. " 12", "Gato" and "Gato " fail here, and "Gato 1 2" fails below because
    // its second space is not a digit.
    std::size_t space = pic.find(' ');
    if (space == 0 || space == std::string::npos || space + 1 == pic.size()) return false;
    return std::all_of(pic.begin() + static_cast<long>(space) + 1, pic.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The order matters: Spanish is entry 0, the one the other languages are compared with, and banks_
// holds each level's banks in this same order.
const std::vector<std::string> kLanguages{"Spanish", "English", "Portugues"};
// The messages in checkQuestion spell out this limit and the next one as text, so a new value has
// to be changed there too.
constexpr std::size_t kMaxQuestion = 140;
constexpr std::size_t kMaxOption = 60;
// A pass draws neither the last five questions nor the ones already answered; two more
// keep the last questions of a pass from being forced.
constexpr int kQuestionsAboveLimit = 7;

// A picture question may reuse a plain text ("What is this called?") with another picture.
std::string identity(const std::string& type, const std::vector<std::string>& pictures,
                     const std::string& text) {
    // A T2 question always has its picture at pictures[0], put there by questionsOf. "Gato 1|What
    // is this?" and "Gato 2|What is this?" therefore count as two questions.
    return type == "T2" ? pictures[0] + "|" + text : text;
}

}  // namespace

std::string PhaseBankCheck::fileName(const eng::ResourceStore& store, const std::string& path) {
    // A file that can't be located still needs a name in its fault, so the resource path with
    // ".txt" added stands in for it.
    auto file = store.locate(path, eng::ResourceStore::Kind::Text);
    if (!file) return path + ".txt";
    return std::filesystem::relative(*file, store.root()).generic_string();
}

PhaseBankCheck::PhaseBankCheck(eng::ResourceStore& store, std::string phase)
    : store_(store), phase_(std::move(phase)) {}

// Languages form the outer loop so that each level's entry in banks_ grows in kLanguages order.
// Earlier phases must be indexed before checkBank runs, or a question repeated from them would
// look new.
std::vector<DataFault> PhaseBankCheck::faults() {
    std::vector<Level> levels = readLevels();
    indexEarlierQuestions();
    for (const auto& lang : kLanguages) {
        std::vector<Question> all;
        for (const auto& level : levels) {
            auto questions = checkBank(lang, level);
            all.insert(all.end(), questions.begin(), questions.end());
        }
        // Judged over all the phase's levels together, so one level may exceed the share if others
        // make up for it.
        checkLongestAnswers(lang, all);
    }
    // A second loop, since both checks read the level's banks in every language at once.
    for (const auto& level : levels) {
        checkParallel(level);
        auto more = ExplanationCheck(store_, level.key).faults(kLanguages, banks_[level.key]);
        faults_.insert(faults_.end(), more.begin(), more.end());
    }
    return faults_;
}

// A null result means the language has no such table: readLevels reports it, while
// indexEarlierQuestions passes over it.
const std::string* PhaseBankCheck::table(const std::string& lang, const std::string& phase) {
    return store_.text(Menu::rutaConstructor(lang, phase));
}

const std::string* PhaseBankCheck::bank(const std::string& lang, const std::string& key) {
    return store_.text(ArmadoPreguntas::rutaBanco(lang, key));
}

std::string PhaseBankCheck::tableFile(const std::string& lang) const {
    return fileName(store_, Menu::rutaConstructor(lang, phase_));
}

std::string PhaseBankCheck::bankFile(const std::string& lang, const std::string& key) const {
    return fileName(store_, ArmadoPreguntas::rutaBanco(lang, key));
}

std::vector<PhaseBankCheck::Level> PhaseBankCheck::levelsOf(const std::string& table) {
    std::vector<Level> out;
    int n = 0;
    for (const auto& raw : eng::TextTable::lines(table)) {
        // Counted before short lines are skipped, so a level's line number matches the file.
        ++n;
        if (raw.size() < 2) continue;
        auto f = eng::TextTable::fields(eng::TextTable::trim(raw));
        // The limit starts at -1 and stays there when the line has fewer than four fields or the
        // third is not a number. readLevels then reports it as a missing points limit, so nothing
        // is raised here.
        Level level{f[0], -1, n};
        if (f.size() >= 4) {
            try {
                level.limit = std::stoi(f[2]);
            } catch (const std::exception&) {
            }
        }
        out.push_back(level);
    }
    return out;
}

// The questions of a bank, split the way the quiz reads them; a malformed line becomes a
// fault when `faults` is given.
std::vector<PhaseBankCheck::Question> PhaseBankCheck::questionsOf(const std::string& bank,
                                                                  std::vector<DataFault>* faults,
                                                                  const std::string& file) {
    std::vector<Question> out;
    int n = 0;
    for (const auto& raw : eng::TextTable::lines(bank)) {
        ++n;
        // Lines that the quiz's own filter turns away are no questions and raise no fault, but
        // they have already been counted in n.
        auto kept = ArmadoPreguntas::lineaPregunta(raw);
        if (!kept) continue;
        const std::string& line = *kept;
        auto bad = [&](const std::string& why) {
            if (faults) faults->push_back({file, n, why + ": " + line});
        };
        auto f = eng::TextTable::fields(line);
        while (!f.empty() && f.back().empty()) f.pop_back();  // a trailing ";" is harmless
        // The search starts after the type, and trailing empties are gone by now, so what it finds
        // is a gap in the middle of the line. The reported position counts the type as field 0.
        auto empty = std::find_if(f.begin() + 1, f.end(), [](const auto& s) { return s.empty(); });
        if (empty != f.end()) {
            bad("empty field " + std::to_string(empty - f.begin()));
            continue;
        }
        Question q;
        q.line = n;
        q.type = f[0];
        if (q.type != "T1" && q.type != "T2" && q.type != "T3") {
            bad("unknown type");
            continue;
        }
        // T2 lines run type, picture, text, options; the others run type, text, options. With four
        // or five options a T2 line has 7 or 8 fields and the others 6 or 7. A T1 line with five
        // options and a stray ";" in its text has 8 fields and is reported as 6 options.
        std::size_t first = q.type == "T2" ? 3 : 2;
        if (f.size() < first + 4 || f.size() > first + 5) {
            bad(std::to_string(f.size() < first ? 0 : f.size() - first) +
                " options (a \";\" inside a text?)");
            continue;
        }
        q.text = q.type == "T2" ? f[2] : f[1];
        if (q.type == "T2") q.pictures.push_back(f[1]);
        q.options.assign(f.begin() + static_cast<std::ptrdiff_t>(first), f.end());
        // The options of a T3 question are picture names, so listing them as pictures sends them
        // through the same name and file checks as a T2 picture.
        if (q.type == "T3") q.pictures = q.options;
        out.push_back(std::move(q));
    }
    return out;
}

// The levels of the first table found; the other languages must list the same keys and
// limits.
std::vector<PhaseBankCheck::Level> PhaseBankCheck::readLevels() {
    std::vector<Level> levels;
    for (const auto& lang : kLanguages) {
        const std::string* text = table(lang, phase_);
        if (!text) {
            fault(tableFile(lang), 0, "no constructor table");
            continue;
        }
        auto these = levelsOf(*text);
        if (these.empty()) fault(tableFile(lang), 0, "the constructor table lists no level");
        for (const auto& level : these) {
            // Catches both a limit of zero or less and the -1 left by levelsOf.
            if (level.limit <= 0)
                fault(tableFile(lang), level.line, level.key + ": no points limit");
        }
        // The first table that lists a level becomes the reference, and its levels are the ones
        // checked in every language.
        if (levels.empty()) {
            levels = these;
            continue;
        }
        // Compared position by position, so the same levels in another order also count as a
        // difference. Equal sizes are established first, which keeps levels[i] in range.
        bool same = these.size() == levels.size();
        for (std::size_t i = 0; same && i < these.size(); ++i) {
            same = these[i].key == levels[i].key && these[i].limit == levels[i].limit;
        }
        if (!same) fault(tableFile(lang), 0, "the constructor table lists other levels");
    }
    return levels;
}

// Where each question first stands in the phases before this one, per language.
void PhaseBankCheck::indexEarlierQuestions() {
    for (const auto& phase : Menu::fases()) {
        // Only phases listed before this one are indexed; this phase's own questions join seen_ as
        // checkBank meets them.
        if (phase == phase_) break;
        for (const auto& lang : kLanguages) {
            const std::string* text = table(lang, phase);
            if (!text) continue;
            for (const auto& level : levelsOf(*text)) {
                const std::string* bank = this->bank(lang, level.key);
                if (!bank) continue;
                // No fault list is passed, so malformed lines in an earlier phase are skipped
                // silently here and don't appear among this phase's faults.
                for (const auto& q : questionsOf(*bank, nullptr, {})) {
                    seen_[lang].emplace(identity(q.type, q.pictures, q.text), level.key);
                }
            }
        }
    }
}

std::vector<PhaseBankCheck::Question> PhaseBankCheck::checkBank(const std::string& lang,
                                                                const Level& level) {
    std::string file = bankFile(lang, level.key);
    const std::string* text = bank(lang, level.key);
    if (!text) {
        fault(file, 0, "no question bank");
        // The empty entry holds this language's place. Without it the next language's bank would
        // move up and be compared under the wrong name.
        banks_[level.key].push_back({});
        return {};
    }
    auto questions = questionsOf(*text, &faults_, file);
    int picturesAsked = 0, picturesOffered = 0;
    for (const auto& q : questions) {
        checkQuestion(file, q);
        // emplace leaves an existing entry alone, so first->second names the level that held the
        // question first. That can be this same level, when the bank repeats itself. The index is
        // kept per language, so equal texts in two languages don't clash.
        auto [first, isNew] = seen_[lang].emplace(identity(q.type, q.pictures, q.text), level.key);
        if (!isNew)
            fault(file, q.line, "the question repeats one of " + first->second + ": " + q.text);
        picturesAsked += q.type == "T2";
        picturesOffered += q.type == "T3";
    }
    checkGiveAways(file, questions);
    // A level with a limit of 10 points needs at least 17 questions. Only well-formed lines count
    // towards it.
    int minimum = level.limit + kQuestionsAboveLimit;
    if (static_cast<int>(questions.size()) < minimum) {
        fault(
            file, 0,
            std::to_string(questions.size()) + " questions, fewer than " + std::to_string(minimum));
    }
    if (picturesAsked < 2) fault(file, 0, "fewer than two T2 questions");
    if (picturesOffered < 1) fault(file, 0, "no T3 question");
    banks_[level.key].push_back(questions);
    return questions;
}

void PhaseBankCheck::checkQuestion(const std::string& file, const Question& q) {
    if (TextFold::length(q.text) > kMaxQuestion)
        fault(file, q.line, "question longer than 140 characters");
    // The options of a T3 question are picture names, so the text limit doesn't apply to them.
    if (q.type != "T3") {
        for (const auto& o : q.options) {
            if (TextFold::length(o) > kMaxOption)
                fault(file, q.line, "option longer than 60 characters: " + o);
        }
    }
    // A set keeps one copy of equal strings, so a smaller set means a repeat. The comparison is
    // exact: options that differ only in case pass.
    if (std::set<std::string>(q.options.begin(), q.options.end()).size() != q.options.size()) {
        fault(file, q.line, "repeated option");
    }
    for (const auto& pic : q.pictures) {
        if (!isPictureName(pic)) fault(file, q.line, "bad picture name " + pic);
        std::vector<std::string> files{pic};
        // A picture with language variants needs all three files: for "Gato 1" those are "Gato 1",
        // "Gato 1 US" and "Gato 1 PR".
        if (ArmadoPreguntas::tieneVariantesIdioma(pic)) files = {pic, pic + " US", pic + " PR"};
        for (const auto& f : files) {
            if (!store_.exists("imgPr&Op/" + f, eng::ResourceStore::Kind::Sprite)) {
                fault(file, q.line, "missing picture " + f);
            }
        }
    }
}

// Questions met in one pass must not answer each other: no right answer of two or more words
// stated by another question, no right answer twice.
void PhaseBankCheck::checkGiveAways(const std::string& file,
                                    const std::vector<Question>& questions) {
    for (const auto& q : questions) {
        const std::string& answer = q.options[0];
        for (const auto& other : questions) {
            // Both loops walk the same vector by reference, so equal addresses mean the same
            // question.
            if (&other == &q) continue;
            // The fault goes to the line that reveals the answer, not to the one that asks for it.
            // The right answer of a T3 question is a picture name, so it isn't searched for in
            // texts.
            if (q.type != "T3" && TextFold::containsPhrase(other.text, answer)) {
                fault(file, other.line,
                      "the question gives away the answer of line " + std::to_string(q.line) +
                          ": " + answer);
            }
            if (other.line > q.line &&
                TextFold::words(other.options[0]) == TextFold::words(answer)) {
                fault(file, other.line,
                      "the same right answer as line " + std::to_string(q.line) + ": " + answer);
            }
        }
    }
}

// Line n is the same question in every language.
void PhaseBankCheck::checkParallel(const Level& level) {
    const auto& byLanguage = banks_[level.key];
    for (std::size_t l = 1; l < byLanguage.size(); ++l) {
        const auto& a = byLanguage[0];
        const auto& b = byLanguage[l];
        std::string file = bankFile(kLanguages[l], level.key);
        // Once the counts differ, position i may no longer be the same question, so comparing
        // further would raise a fault for every shifted line. A malformed line dropped from one
        // language is enough to cause this.
        if (a.size() != b.size()) {
            fault(file, 0,
                  std::to_string(b.size()) + " questions, Spanish has " + std::to_string(a.size()));
            continue;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Pictures are compared in order, so the options of a T3 question must stand in the
            // same order in every language.
            if (b[i].type != a[i].type || b[i].pictures != a[i].pictures ||
                b[i].options.size() != a[i].options.size()) {
                fault(file, b[i].line, "not the Spanish line's type, pictures or option count");
            }
        }
    }
}

// At most a third of a phase's text questions may have the longest option right.
void PhaseBankCheck::checkLongestAnswers(const std::string& lang,
                                         const std::vector<Question>& questions) {
    int textQuestions = 0, longest = 0;
    for (const auto& q : questions) {
        if (q.type == "T3") continue;
        ++textQuestions;
        // The right answer must be strictly longer than every other option; a tie doesn't count
        // against it.
        longest += std::all_of(q.options.begin() + 1, q.options.end(), [&](const std::string& o) {
            return TextFold::length(q.options[0]) > TextFold::length(o);
        });
    }
    // Multiplying avoids rounding: 3 of 9 passes (9 > 9 is false), 4 of 9 is a fault (12 > 9).
    // With no text questions, 0 > 0 raises nothing.
    if (longest * 3 > textQuestions) {
        // The rule spans several banks, so the fault is placed on the phase's constructor table as
        // a whole.
        fault(tableFile(lang), 0,
              phase_ + ": the right answer is the longest option in " + std::to_string(longest) +
                  " of " + std::to_string(textQuestions) + " text questions, more than a third");
    }
}

void PhaseBankCheck::fault(std::string file, int line, std::string message) {
    faults_.push_back({std::move(file), line, std::move(message)});
}
