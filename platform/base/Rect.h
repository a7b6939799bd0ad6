#pragma once

#include "platform/base/Vec2.h"

namespace eng {

// Axis-aligned rectangle in canvas units: x grows to the right, y grows downwards.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 size() const { return {w, h}; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Rect intersect(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng
