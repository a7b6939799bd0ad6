#pragma once

#include <vector>

#include "platform/base/Vec2.h"
#include "platform/core/Component.h"
#include "platform/core/ReferenceResolution.h"

namespace eng {

class Engine;
class Node;

// Root of everything drawn: its node is the reference rectangle (canvas units) that the
// backend scales to fit the window, letterboxed.
class Canvas : public Component {
  public:
    Vec2 referenceResolution = kReferenceResolution;
    int sortOrder = 0;  // higher draws on top

    // Roots that carry a canvas with a size to show, bottom first: the order of drawing and
    // reverse hit-testing.
    static void rootsInDrawOrder(const Engine& engine, std::vector<Node*>& out);
    // The resolution of the canvas at the root of `node` (the reference one when none).
    static Vec2 resolutionOf(const Node& node);
    // Where a press lands on the centre of `node`, as an input position.
    static Vec2 inputPositionOf(const Engine& engine, const Node& node);
};

}  // namespace eng
