#include "platform/services/JsonText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/base/PropertyCodec.h"

namespace eng {
namespace {

// Length of the UTF-8 sequence that starts at s[i], or 0 when it is not strict UTF-8 (an
// overlong form, a surrogate, above U+10FFFF or cut short): the library's own acceptance.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 2;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n >= s.size()) return 0;
    auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return 0;
    for (std::size_t k = 2; k <= n; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if (b < 0x80 || b > 0xBF) return 0;
    }
    return n + 1;
}

// Bytes an escape adds to each byte: 0 copies it as it is, 1 for a two-character escape (\n,
// \"), 5 for \u00XX. Bytes from 0x80 on are copied once the text is known to be strict UTF-8.
constexpr std::array<unsigned char, 256> kExtra = [] {
    std::array<unsigned char, 256> extra{};
    for (int c = 0; c < 0x20; ++c) extra[c] = 5;
    for (unsigned char c : {'"', '\\', '\b', '\f', '\n', '\r', '\t'}) extra[c] = 1;
    return extra;
}();

// How a byte is written: 0 as it is, 1 after a backslash (a quote or a backslash), 2 as an
// escape of its own (the other control characters).
constexpr std::array<unsigned char, 256> kWrite = [] {
    std::array<unsigned char, 256> kind{};
    for (int c = 0; c < 0x20; ++c) kind[c] = 2;
    kind['"'] = 1;
    kind['\\'] = 1;
    return kind;
}();

constexpr std::uint64_t every(unsigned char c) {
    return 0x0101010101010101ull * c;
}

// 0x80 in each byte of `x` that is zero, and nothing elsewhere (no borrow crosses bytes).
constexpr std::uint64_t zeroBytes(std::uint64_t x) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The quotes and backslashes of eight bytes, marked as zeroBytes marks.
constexpr std::uint64_t quoteMarks(std::uint64_t word) {
    return zeroBytes(word ^ every('"')) | zeroBytes(word ^ every('\\'));
}

// How many bytes carry the 0x80 of zeroBytes: summed by one multiplication.
constexpr std::size_t flagged(std::uint64_t marks) {
    return static_cast<std::size_t>(((marks >> 7) * every(1)) >> 56);
}

struct Survey {
    std::size_t quotes = 0;  // quotes and backslashes: one byte more each
    bool controls = false;   // bytes below 0x20, whose escapes vary in length
    bool high = false;       // bytes from 0x80 on: UTF-8 to be checked
};

// Eight bytes at a time: the nested records make long texts full of quotes.
Survey survey(std::string_view s) {
    Survey v;
    std::uint64_t controls = 0, high = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        v.quotes += flagged(quoteMarks(w));
        controls |= zeroBytes(w & every(0xE0));
        high |= w;
    }
    for (; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        v.quotes += c == '"' || c == '\\';
        controls |= c < 0x20;
        high |= c;
    }
    v.controls = controls != 0;
    v.high = (high & every(0x80)) != 0;
    return v;
}

bool strictUtf8(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size();) {
        if (i + 8 <= s.size()) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            if ((word & every(0x80)) == 0) {
                i += 8;  // plain ASCII
                continue;
            }
        }
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = sequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// A byte that is not a control character, after a backslash if it is a quote or one:
// without a branch, as quotes come every few bytes in the nested records.
char* writeQuoted(char* w, char ch) {
    *w = '\\';
    w += kWrite[static_cast<unsigned char>(ch)];
    *w++ = ch;
    return w;
}

// Eight bytes of a text in one word (little-endian), a backslash before each one `marks`
// marks: whole words are stored, so `w` needs room for eight bytes past what is written.
char* writeWord(char* w, std::uint64_t word, std::uint64_t marks) {
    int left = 8;
    while (marks != 0) {
        const int at = std::countr_zero(marks) >> 3;
        std::memcpy(w, &word, 8);
        w += at;
        *w++ = '\\';
        *w++ = static_cast<char>(word >> (8 * at));
        left -= at + 1;
        if (left == 0) return w;
        word >>= 8 * (at + 1);
        marks >>= 8 * (at + 1);
    }
    std::memcpy(w, &word, 8);
    return w + left;
}

char* writeEscape(char* w, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    *w++ = '\\';
    switch (c) {
        case '"':
            *w++ = '"';
            break;
        case '\\':
            *w++ = '\\';
            break;
        case '\b':
            *w++ = 'b';
            break;
        case '\f':
            *w++ = 'f';
            break;
        case '\n':
            *w++ = 'n';
            break;
        case '\r':
            *w++ = 'r';
            break;
        case '\t':
            *w++ = 't';
            break;
        default:
            *w++ = 'u';
            *w++ = '0';
            *w++ = '0';
            *w++ = kHex[c >> 4];
            *w++ = kHex[c & 0xF];
    }
    return w;
}

}  // namespace

// Measured first, so the text is written once at its exact length: the profile's nested
// records are most of what is saved, and they are saved after every answer.
void JsonText::appendString(std::string& out, std::string_view s) {
    const Survey v = survey(s);
    if (v.high && !strictUtf8(s, 0)) {
        // Rare: let the library place its replacement characters.
        out += Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    std::size_t extra = v.quotes;
    if (v.controls) {
        extra = 0;
        for (char ch : s) extra += kExtra[static_cast<unsigned char>(ch)];
    }
    // Room for the whole words written past the text's end (see writeWord).
    constexpr std::size_t kSlack = 8;
    const std::size_t start = out.size();
    const std::size_t length = s.size() + extra + 2;
    out.resize(start + length + kSlack);
    char* w = out.data() + start;
    *w++ = '"';
    std::size_t i = 0;
    if (std::endian::native == std::endian::little && !v.controls) {
        for (; i + 8 <= s.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            w = writeWord(w, word, quoteMarks(word));
        }
    }
    for (; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        w = kWrite[c] < 2 ? writeQuoted(w, s[i]) : writeEscape(w, c);
    }
    *w = '"';
    out.resize(start + length);
}

void JsonText::appendInt(std::string& out, long long v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

Json JsonText::parse(std::string_view text, std::string* error) {
    if (!error) return Json::parse(text, nullptr, false);
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        *error = e.what();
        return Json(Json::value_t::discarded);
    }
}

void JsonText::appendFloat(std::string& out, double v) {
    // The library's shortest form ("59.0", "1e+20") is kept exactly by letting it print.
    out += Json(v).dump();
}

}  // namespace eng
