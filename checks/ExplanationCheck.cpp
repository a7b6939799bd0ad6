/*
 * Pairs entry n of a level's explanation table with question n of its bank, once per language. The
 * first pass checks each table against its own bank and keeps its lines; the second compares the
 * numbers in every later table with those in the first, so it can only run once the tables are
 * loaded. Faults from both passes collect in faults_, which is returned as a copy.
 */
#include "checks/ExplanationCheck.h"

#include <algorithm>

#include "Scripts/Explicaciones.h"
#include "checks/PhaseBankCheck.h"
#include "checks/TextFold.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

namespace {

// The numbers of a text, with a decimal comma read as a point, in order.
std::vector<std::string> numbersOf(const std::string& text) {
    auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        if (!digit(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (digit(end)) ++end;
        // Takes one separator at most, and only with a digit after it, so the full stop in "mide
        // 12." stays out of the number. "1.000,5" gives "1.000" and "5".
        if (end < text.size() && (text[end] == '.' || text[end] == ',') && digit(end + 1)) {
            for (++end; digit(end);) ++end;
        }
        std::string n = text.substr(i, end - i);
        std::replace(n.begin(), n.end(), ',', '.');
        out.push_back(std::move(n));
        i = end;
    }
    // Translations may reorder a sentence, so the numbers are sorted before they are compared. The
    // order is that of strings: "3,5 y 12" gives "12", "3.5".
    std::sort(out.begin(), out.end());
    return out;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out.empty() ? "none" : out;
}

}  // namespace

ExplanationCheck::ExplanationCheck(eng::ResourceStore& store, std::string level)
    : store_(store), level_(std::move(level)) {}

std::vector<DataFault> ExplanationCheck::faults(
    const std::vector<std::string>& languages,
    const std::vector<std::vector<BankQuestion>>& banks) {
    std::vector<std::vector<std::string>> tables;
    for (std::size_t l = 0; l < languages.size() && l < banks.size(); ++l) {
        // A missing table still adds an empty entry, which keeps tables[l] in step with
        // languages[l] for the second pass.
        tables.push_back(checkTable(languages[l], banks[l]));
    }
    for (std::size_t l = 1; l < tables.size(); ++l) {
        checkNumbers(PhaseBankCheck::fileName(store_, Explicaciones::ruta(languages[l], level_)),
                     tables[0], tables[l]);
    }
    return faults_;
}

// The table's lines, checked against the bank's questions.
std::vector<std::string> ExplanationCheck::checkTable(const std::string& language,
                                                      const std::vector<BankQuestion>& questions) {
    std::string path = Explicaciones::ruta(language, level_);
    std::string file = PhaseBankCheck::fileName(store_, path);
    const std::string* text = store_.text(path);
    if (!text) {
        faults_.push_back({file, 0, "no explanation table"});
        return {};
    }
    std::vector<std::string> lines = Explicaciones::lineas(*text);
    // A wrong count doesn't end the check: the pairs that exist on both sides are still compared
    // below.
    if (lines.size() != questions.size()) {
        faults_.push_back({file, 0,
                           std::to_string(lines.size()) + " explanations, the bank has " +
                               std::to_string(questions.size()) + " questions"});
    }
    for (std::size_t i = 0; i < lines.size() && i < questions.size(); ++i) {
        checkLine(file, static_cast<int>(i) + 1, lines[i], questions[i]);
    }
    return lines;
}

void ExplanationCheck::checkLine(const std::string& file, int line, const std::string& text,
                                 const BankQuestion& question) {
    auto fault = [&](std::string message) { faults_.push_back({file, line, std::move(message)}); };
    std::string trimmed = eng::TextTable::trim(text);
    if (trimmed.empty()) {
        fault("empty explanation (bank line " + std::to_string(question.line) + ")");
        return;
    }
    if (TextFold::length(trimmed) > kMaxLength) {
        fault("explanation longer than " + std::to_string(kMaxLength) + " characters");
    }
    // Folding drops case, accents and punctuation, so a copy that differs only in those is still
    // caught.
    std::string folded = TextFold::words(trimmed);
    if (folded == TextFold::words(question.text)) fault("the explanation is the question copied");
    for (const auto& option : question.options) {
        if (folded == TextFold::words(option))
            fault("the explanation is an option copied: " + option);
    }
}

// Numbers and units do not change with the language.
void ExplanationCheck::checkNumbers(const std::string& file,
                                    const std::vector<std::string>& reference,
                                    const std::vector<std::string>& these) {
    // Stops at the shorter table, so an empty one yields no number faults on top of the fault
    // already raised for it.
    for (std::size_t i = 0; i < reference.size() && i < these.size(); ++i) {
        auto expected = numbersOf(reference[i]);
        auto found = numbersOf(these[i]);
        if (found != expected) {
            faults_.push_back(
                {file, static_cast<int>(i) + 1,
                 "numbers " + joined(found) + ", the Spanish explanation has " + joined(expected)});
        }
    }
}
