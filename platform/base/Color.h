#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// RGBA colour with components from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a few plain names ("white", "black", "clear"...).
    static constexpr std::optional<Color> parse(std::string_view text);
    // A colour written in the code: a typo fails the build instead of reaching the screen.
    static consteval Color literal(std::string_view text) {
        auto c = parse(text);
        if (!c) throw "not a colour literal";  // not a constant expression: a compile error
        return *c;
    }
    // "#RRGGBBAA".
    std::string toHex() const;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;

  private:
    static constexpr int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

constexpr std::optional<Color> Color::parse(std::string_view text) {
    struct Named {
        std::string_view name;
        Color color;
    };
    constexpr Named named[] = {
        {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},
        {"clear", {0, 0, 0, 0}},           {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},           {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& n : named) {
        if (text == n.name) return n.color;
    }
    if (text.empty() || text[0] != '#') return std::nullopt;
    std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // "#RGB" doubles each digit; a missing alpha is opaque.
    const bool shortForm = hex.size() == 3;
    auto digit = [&](std::size_t i) { return hexDigit(hex[shortForm ? i / 2 : i]); };
    const std::size_t count = shortForm ? 6 : hex.size();
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < count; i += 2) {
        int hi = digit(i);
        int lo = digit(i + 1);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace eng
