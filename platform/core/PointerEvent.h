#pragma once

#include "platform/base/Vec2.h"

namespace eng {

class Node;

// Handed to press, click and drag handlers, in the units of the canvas pressed. `hit` is the
// node under the pointer at the press (only valid during the call).
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // movement since the previous drag event
    Node* hit = nullptr;
};

}  // namespace eng
