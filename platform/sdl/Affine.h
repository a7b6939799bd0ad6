#pragma once

#include <cmath>

#include "platform/base/Rect.h"
#include "platform/base/Vec2.h"

namespace eng {

// A 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty). The drawing pass composes
// rotations and press scales down the tree and ends with the canvas-to-pixels letterbox,
// so in practice it is a similarity: a uniform scale, a rotation and a translation.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `inner`: (A * B)(p) = A(B(p)).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float scale() const { return std::sqrt(a * a + b * b); }
    // Clockwise degrees (y grows downwards).
    float angleDegrees() const { return std::atan2(b, a) * 57.29577951f; }
    bool rotated() const { return std::fabs(b) > 1e-6f || std::fabs(c) > 1e-6f; }

    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scaling(float s) { return {s, 0, 0, s, 0, 0}; }
    static Affine rotation(float degrees) {
        float r = degrees * 0.01745329252f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Rotates by `degrees` and scales by `s` around `pivot`.
    static Affine around(Vec2 pivot, float degrees, float s) {
        return translate(pivot) * rotation(degrees) * scaling(s) * translate({-pivot.x, -pivot.y});
    }
    // Axis-aligned bounds of a mapped rectangle.
    Rect bounds(const Rect& r) const {
        Vec2 p[4] = {apply(r.min()), apply({r.x + r.w, r.y}), apply(r.max()),
                     apply({r.x, r.y + r.h})};
        float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::fmin(x0, q.x);
            y0 = std::fmin(y0, q.y);
            x1 = std::fmax(x1, q.x);
            y1 = std::fmax(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace eng
