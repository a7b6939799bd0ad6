#pragma once

#include <array>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/Vec2.h"

namespace eng {

// Where keys move the focus among rectangles on the screen.
class FocusOrder {
  public:
    // The arrow keys by their SDL names and the way each points ({1, 0} is right, {0, 1} down).
    struct Arrow {
        const char* key;
        Vec2 direction;
    };
    static constexpr std::array<Arrow, 4> kArrows{
        {{"Left", {-1, 0}}, {"Right", {1, 0}}, {"Up", {0, -1}}, {"Down", {0, 1}}}};

    // Indices of `rects` in reading order: rows from the top, left to right within a row. Two
    // rectangles share a row when their centres are closer in height than half the lower one.
    static std::vector<int> readingOrder(const std::vector<Rect>& rects);
    // The rectangle nearest to `from` on the side `direction` points to, favouring the ones
    // straight ahead; -1 when none lies that way.
    static int nearest(const Rect& from, const std::vector<Rect>& rects, Vec2 direction);
};

}  // namespace eng
