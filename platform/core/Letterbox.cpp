#include "platform/core/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox Letterbox::fit(Vec2 canvas, Vec2 pixels) {
    Letterbox lb;
    lb.canvas = canvas;
    lb.pixels = pixels;
    if (canvas.x <= 0 || canvas.y <= 0 || pixels.x <= 0 || pixels.y <= 0) {
        lb.scale = 0;
        return lb;
    }
    lb.scale = std::min(pixels.x / canvas.x, pixels.y / canvas.y);
    // Whole-pixel bars keep the canvas edges sharp.
    lb.areaSize = {std::round(canvas.x * lb.scale), std::round(canvas.y * lb.scale)};
    lb.offset = {std::floor((pixels.x - lb.areaSize.x) / 2),
                 std::floor((pixels.y - lb.areaSize.y) / 2)};
    return lb;
}

Vec2 Letterbox::toCanvas(Vec2 px) const {
    if (scale <= 0) return {};
    return {(px.x - offset.x) / scale, (px.y - offset.y) / scale};
}

Rect Letterbox::screen() const {
    if (scale <= 0) return {0, 0, canvas.x, canvas.y};
    return {-offset.x / scale, -offset.y / scale, pixels.x / scale, pixels.y / scale};
}

}  // namespace eng
