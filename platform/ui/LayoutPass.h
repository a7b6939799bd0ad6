#pragma once

#include "platform/base/Rect.h"
#include "platform/base/Vec2.h"

namespace eng {

class Engine;
class Node;

// Computes every active node's rectangle, top-down: content-size fitters size their node,
// layout groups place their children, then the children are computed inside.
class LayoutPass {
  public:
    static void run(Engine& engine);
    // The size a layout group gives a child: a layout element's override, a nested group's
    // needs, a fitted text's needs, else the child's own size.
    static Vec2 preferredSize(const Node& node);

  private:
    static void layoutNode(Node& node, Vec2 parentSize, const Rect& parentWorld, Vec2 parentScale);
    static void fitContent(Node& node, Vec2 parentSize);
};

}  // namespace eng
