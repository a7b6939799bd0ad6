#include "platform/core/Color.h"

#include <cmath>
#include <cstdio>

namespace eng {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> channel(std::string_view two) {
    int hi = hexDigit(two[0]);
    int lo = hexDigit(two[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return (hi * 16 + lo) / 255.0f;
}

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named named[] = {
        {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},
        {"clear", {0, 0, 0, 0}},           {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},           {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& n : named) {
        if (text == n.name) return n.color;
    }
    if (text.empty() || text[0] != '#') return std::nullopt;
    std::string digits;
    std::string_view hex = text.substr(1);
    if (hex.size() == 3) {
        for (char c : hex) digits += std::string(2, c);
    } else if (hex.size() == 6 || hex.size() == 8) {
        digits = hex;
    } else {
        return std::nullopt;
    }
    if (digits.size() == 6) digits += "ff";
    Color c;
    float* parts[] = {&c.r, &c.g, &c.b, &c.a};
    for (int i = 0; i < 4; ++i) {
        auto v = channel(std::string_view(digits).substr(i * 2, 2));
        if (!v) return std::nullopt;
        *parts[i] = *v;
    }
    return c;
}

std::string Color::toHex() const {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::fmax(0.0f, std::fmin(1.0f, v)) * 255.0f));
    };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

}  // namespace eng
