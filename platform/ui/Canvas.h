#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

namespace eng {

class Engine;
class Node;

// Root of everything drawn: its node is the reference rectangle (canvas units) that the
// backend scales to fit the window, letterboxed.
class Canvas : public Component {
  public:
    // The portrait screen the game is laid out for; input positions are in its units.
    static constexpr Vec2 kDefaultResolution{1080, 1920};

    Vec2 referenceResolution = kDefaultResolution;
    int sortOrder = 0;  // higher draws on top

    // Roots that carry a canvas, bottom first: the order of drawing and reverse hit-testing.
    static void rootsInDrawOrder(const Engine& engine, std::vector<Node*>& out);
};

}  // namespace eng
