#include "platform/services/JsonText.h"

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

// ASCII that is copied as it is: no control character, quote or backslash.
constexpr bool plain(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

}  // namespace

void JsonText::appendString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::size_t start = out.size();
    out.resize(start + 6 * s.size() + 2);  // the longest escape is six bytes
    char* w = out.data() + start;
    *w++ = '"';
    const char* p = s.data();
    const char* const stop = p + s.size();
    while (p < stop) {
        while (p < stop && plain(static_cast<unsigned char>(*p))) *w++ = *p++;
        if (p == stop) break;
        auto c = static_cast<unsigned char>(*p);
        if (c >= 0x80) {
            std::size_t n = sequenceLength(s, static_cast<std::size_t>(p - s.data()));
            if (n == 0) {
                // Rare: let the library place its replacement characters.
                out.resize(start);
                out += Json(std::string(s)).dump(-1, ' ', false, Json::error_handler_t::replace);
                return;
            }
            for (std::size_t k = 0; k < n; ++k) *w++ = *p++;
            continue;
        }
        ++p;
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
    }
    *w++ = '"';
    out.resize(static_cast<std::size_t>(w - out.data()));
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
