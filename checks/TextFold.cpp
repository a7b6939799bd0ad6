/*
 * Reduces texts to plain lower-case words so that they can be compared despite accents, case and
 * punctuation. The result has a space at each end, which lets a plain substring search match whole
 * words only.
 */
#include "checks/TextFold.h"

#include <algorithm>
#include <cctype>

namespace {

// The base letter of a two-byte UTF-8 Latin-1 letter (second byte after 0xC3), lower case.
char latinBase(unsigned char second) {
    static const char* kBases =
        "aaaaaaaceeeeiiii"   // 0x80-0x8F: À-Ï
        "dnooooo ouuuuy  "   // 0x90-0x9F: Ð-ß
        "aaaaaaaceeeeiiii"   // 0xA0-0xAF: à-ï
        "dnooooo ouuuuy y";  // 0xB0-0xBF: ð-ÿ
    return second >= 0x80 && second <= 0xBF ? kBases[second - 0x80] : ' ';
}

}  // namespace

std::string TextFold::words(std::string_view text) {
    // The leading space also means out.back() always has a character to read. "¿Qué es?" becomes "
    // que es ".
    std::string out = " ";
    auto add = [&](char c) {
        if (c != ' ') {
            out += c;
        } else if (out.back() != ' ') {
            out += ' ';
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size()) {
            add(latinBase(static_cast<unsigned char>(text[++i])));
        } else if (c >= 0x80) {
            add(' ');
        } else {
            add(std::isalnum(c) ? static_cast<char>(std::tolower(c)) : ' ');
        }
    }
    if (out.back() != ' ') out += ' ';
    return out;
}

bool TextFold::containsPhrase(std::string_view text, std::string_view phrase) {
    std::string p = words(phrase);
    // In " sol " the next space is the last character, so it is one word. " the sun " goes on, and
    // doesn't match inside " the sunset ".
    if (p.find(' ', 1) == p.size() - 1) return false;  // one word
    return words(text).find(p) != std::string::npos;
}

std::size_t TextFold::length(std::string_view text) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx): "niño" is 5 bytes and 4
    // characters.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}
