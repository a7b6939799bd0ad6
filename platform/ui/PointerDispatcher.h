#pragma once

#include <vector>

#include "platform/base/Vec2.h"
#include "platform/core/Handle.h"
#include "platform/core/InputEvent.h"
#include "platform/core/PointerEvent.h"

namespace eng {

class Engine;
class Node;

// Turns pointer events into presses, clicks and drags on the nodes hit. A press goes to the
// topmost pointer target under it and bubbles to the parents until handled; a click is a
// release over the pressed target that did not turn into a drag. Each canvas is hit in its
// own units, and handlers get positions in the units of the canvas pressed.
class PointerDispatcher {
  public:
    static constexpr float kDragThreshold = 16;  // input units (the reference canvas's)

    explicit PointerDispatcher(Engine& engine) : engine_(engine) {}

    // True when the event may have reached a handler.
    bool dispatch(const InputEvent& event);
    // The topmost pointer target at an input position, or null.
    Node* hitTest(Vec2 position) const { return hitTest(position, nullptr); }
    bool dragging() const { return dragging_; }

  private:
    // Also gives the resolution of the canvas hit.
    Node* hitTest(Vec2 position, Vec2* resolution) const;
    void press(Vec2 position);
    void move(Vec2 position);
    void release(Vec2 position, bool cancelled);
    PointerEvent eventAt(Vec2 position, Node* hit) const;

    Engine& engine_;
    bool down_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_;  // input units, as are the pointer's other positions
    Vec2 lastPosition_;
    Vec2 pressResolution_;  // the canvas of the press, whose units handlers get
    Handle<Node> hit_;
    Handle<Node> pressHandler_;
    Handle<Node> dragHandler_;
    mutable std::vector<Node*> roots_;
};

}  // namespace eng
