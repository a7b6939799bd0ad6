#pragma once

#include <vector>

#include "platform/base/Rect.h"

namespace eng {

class Engine;
class Node;

// Where a short notice may go: nowhere over a control the player can press, nor under a
// layer drawn over the game (the banner strip).
class NoticePlacement {
  public:
    // The rectangles to keep clear, read before the notice exists (it would hide what it
    // covers from the hit test).
    static std::vector<Rect> occupied(Engine& engine);
    // Moves the notice up or down to the nearest place inside its canvas that overlaps none
    // of `busy`; it stays where its template put it when there is no such place.
    static void place(Engine& engine, Node& notice, const std::vector<Rect>& busy);
};

}  // namespace eng
