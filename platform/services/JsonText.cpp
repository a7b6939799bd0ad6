#include "platform/services/JsonText.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "platform/core/PropertyCodec.h"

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

bool strictUtf8(std::string_view s, std::size_t from) {
    for (std::size_t i = from; i < s.size();) {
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
    std::size_t extra = 0;
    unsigned char any = 0;
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        extra += kExtra[c];
        any |= c;
    }
    if ((any & 0x80) != 0 && !strictUtf8(s, 0)) {
        // Rare: let the library place its replacement characters.
        out += Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + s.size() + extra + 2);
    char* w = out.data() + start;
    *w++ = '"';
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        // Quotes come every few bytes in the nested records: written without a branch.
        if (kWrite[c] < 2) {
            *w = '\\';
            w += kWrite[c];
            *w++ = ch;
        } else {
            w = writeEscape(w, c);
        }
    }
    *w = '"';
}

void JsonText::appendInt(std::string& out, long long v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

void JsonText::appendFloat(std::string& out, double v) {
    // The library's shortest form ("59.0", "1e+20") is kept exactly by letting it print.
    out += Json(v).dump();
}

}  // namespace eng
