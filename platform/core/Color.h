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
    static std::optional<Color> parse(std::string_view text);
    // "#RRGGBBAA".
    std::string toHex() const;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace eng
