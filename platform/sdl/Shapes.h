#pragma once

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/Vec2.h"

namespace eng {

// Outlines of what the image widget draws, as polygons in canvas units. They carry no SDL so
// that the geometry stays plain arithmetic.
class Shapes {
  public:
    // A rectangle with round corners, clockwise on screen from the top-left corner's arc.
    // `segments` per quarter circle; a radius of 0 gives the four corners.
    static void roundedRect(const Rect& r, float radius, int segments, std::vector<Vec2>& out);
    // Keeps the part of a convex polygon where dot(p, normal) <= limit.
    static void clipHalfPlane(std::vector<Vec2>& poly, Vec2 normal, float limit,
                              std::vector<Vec2>& scratch);
    // A pie of the (rounded) rectangle: out[0] is the centre, then points along the edge from
    // the top, clockwise (or not), over `amount` (0..1) of a turn.
    static void radialFan(const Rect& r, float radius, float amount, bool clockwise,
                          std::vector<Vec2>& out);
    // Segments per quarter circle for a corner of `pixelRadius` pixels.
    static int cornerSegments(float pixelRadius);
};

}  // namespace eng
