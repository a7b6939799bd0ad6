#pragma once

#include <string>

namespace eng {
class Engine;
class Node;
}  // namespace eng

// What the player can see and press, as the script runner and the monkey judge it. The
// layout must be up to date.
class NodeSight {
  public:
    // Why the node cannot be seen: "inactive", "not under a canvas", "zero-sized" or
    // "outside the canvas"; empty when it is visible.
    static std::string hiddenReason(const eng::Engine& engine, const eng::Node& node);
    // True when a press at the node's centre hits the node or something inside it; `hit`
    // is what the press hits (null when nothing).
    static bool pressLandsOn(eng::Engine& engine, const eng::Node& node, eng::Node*& hit);
};
