#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/InputEvent.h"
#include "platform/core/PointerEvent.h"
#include "platform/core/Vec2.h"

namespace eng {

class Engine;
class Node;

// Turns pointer events into presses, clicks and drags on the nodes hit. A press goes to the
// topmost pointer target under it and bubbles to the parents until handled; a click is a
// release over the pressed target that did not turn into a drag.
class PointerDispatcher {
  public:
    static constexpr float kDragThreshold = 16;  // canvas units

    explicit PointerDispatcher(Engine& engine) : engine_(engine) {}

    // True when the event may have reached a handler.
    bool dispatch(const InputEvent& event);
    // The topmost pointer target at a canvas position, or null.
    Node* hitTest(Vec2 position) const;
    bool dragging() const { return dragging_; }

  private:
    void press(Vec2 position);
    void move(Vec2 position);
    void release(Vec2 position, bool cancelled);
    PointerEvent eventAt(Vec2 position, Node* hit) const;

    Engine& engine_;
    bool down_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    Handle<Node> hit_;
    Handle<Node> pressHandler_;
    Handle<Node> dragHandler_;
    mutable std::vector<Node*> roots_;
};

}  // namespace eng
