#pragma once

#include "platform/base/Rect.h"
#include "platform/base/Vec2.h"
#include "platform/core/ReferenceResolution.h"

namespace eng {

// A canvas scaled to fit the screen and centred; what is left over are the bars. Drawing and
// input share it, so a canvas is hit where it is drawn.
struct Letterbox {
    Vec2 canvas = kReferenceResolution;
    Vec2 pixels = kReferenceResolution;
    float scale = 1;
    Vec2 offset;    // top-left of the canvas area, whole pixels
    Vec2 areaSize;  // the canvas area in whole pixels, so that both bars get the same width

    static Letterbox fit(Vec2 canvas, Vec2 pixels);
    Vec2 toPixels(Vec2 p) const { return {offset.x + p.x * scale, offset.y + p.y * scale}; }
    Vec2 toCanvas(Vec2 px) const;
    // The canvas area in pixels.
    Rect area() const { return {offset.x, offset.y, areaSize.x, areaSize.y}; }
    // The whole screen in canvas units: the canvas and the bars around it.
    Rect screen() const;
};

}  // namespace eng
