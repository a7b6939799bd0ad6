#pragma once

#include "platform/base/Rect.h"

namespace eng {

class Node;

// The ring drawn around the button the keys act on: a gap away from the button and following
// its corners, so a round button gets a round ring.
class FocusRing {
  public:
    static constexpr float kGap = 10;
    static constexpr float kWidth = 8;
    // Corner of a button with no corner of its own (a picture).
    static constexpr float kDefaultCorner = 30;

    struct Shape {
        Rect outer;    // the ring's outer edge, in canvas units
        float radius;  // the corner radius of that edge
    };

    static Shape of(const Node& button);
};

}  // namespace eng
