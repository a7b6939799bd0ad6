#pragma once

#include <vector>

#include "platform/base/Vec2.h"
#include "platform/core/Handle.h"
#include "platform/core/InputEvent.h"

namespace eng {

class Engine;
class Node;
class PointerDispatcher;

// Keyboard and controller focus over the buttons a tap could reach: Tab and Shift+Tab step
// through them in reading order, arrows move to the nearest one that way, Return and Space
// press the focused one or, with none, the main button of what is open. A popup's blocker
// hides the buttons under it, so only the topmost popup's buttons take the focus.
class FocusNavigator {
  public:
    FocusNavigator(Engine& engine, const PointerDispatcher& pointer)
        : engine_(engine), pointer_(pointer) {}

    void dispatch(const InputEvent& event);
    // The focused button while it can still take the focus, else null.
    Node* focused() const;
    void setFocus(Node* node);
    bool reachable(const Node& node) const;
    bool press(Node& node);
    // The buttons that can take the focus now, in reading order.
    std::vector<Node*> focusables() const;

  private:
    bool focusable(const Node& node) const;
    void step(bool backwards);
    void move(Vec2 direction);
    void pressFocusedOrMain();
    Node* mainButton() const;

    Engine& engine_;
    const PointerDispatcher& pointer_;
    Handle<Node> focus_;
};

}  // namespace eng
