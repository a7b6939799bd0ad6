#pragma once

#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/sdl/Affine.h"
#include "platform/ui/Canvas.h"

namespace eng {

// The canvas scaled to fit the drawable and centred; what is left over are the bars.
struct Letterbox {
    Vec2 canvas = Canvas::kDefaultResolution;
    Vec2 pixels = Canvas::kDefaultResolution;
    float scale = 1;
    Vec2 offset;    // top-left of the canvas area, whole pixels
    Vec2 areaSize;  // the canvas area in whole pixels, so that both bars get the same width

    static Letterbox fit(Vec2 canvas, Vec2 pixels);
    Vec2 toPixels(Vec2 p) const { return {offset.x + p.x * scale, offset.y + p.y * scale}; }
    Vec2 toCanvas(Vec2 px) const;
    // The canvas area in pixels.
    Rect area() const { return {offset.x, offset.y, areaSize.x, areaSize.y}; }
    Affine transform() const { return {scale, 0, 0, scale, offset.x, offset.y}; }
};

}  // namespace eng
