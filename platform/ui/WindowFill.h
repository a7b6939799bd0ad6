#pragma once

#include <optional>

#include "platform/base/Rect.h"
#include "platform/base/Vec2.h"

namespace eng {

class Image;
class Node;
struct Letterbox;

// A panel or a picture that covers its whole canvas is the screen's background or a popup's
// backdrop. On a window of another shape than the canvas it reaches past the canvas to the
// window's edges, so that the bars show the background and a backdrop dims all of it; it is
// the only thing drawn in the bars (which take no press).
class WindowFill {
  public:
    // Whether `image` on `node` is one: square, whole, unturned, and spanning its canvas
    // (`canvas` units) exactly.
    static bool covers(const Image& image, const Node& node, Vec2 canvas);
    // Where it is drawn, in canvas units: the whole screen for a panel; for a picture of
    // `natural` size, its own shape scaled to cover the screen, centred (never stretched).
    static Rect area(const Letterbox& lb, std::optional<Vec2> natural);
};

}  // namespace eng
