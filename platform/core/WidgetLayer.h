#pragma once

#include <memory>

#include "platform/base/Vec2.h"
#include "platform/core/InputEvent.h"

namespace eng {

class Engine;
class Node;

// What the frame needs from the widgets: the layout pass, pointer dispatch and key focus. The
// engine knows no widget; the widget layer installs its implementation when the engine's types are
// registered, so core/ never depends on ui/.
class WidgetLayer {
  public:
    using Factory = std::unique_ptr<WidgetLayer> (*)(Engine&);

    virtual ~WidgetLayer() = default;
    // Brings every active node's rectangle up to date.
    virtual void layout() = 0;
    // Turns one input event into presses, clicks and drags on the nodes hit. True when a
    // handler may have run (the tree may have changed).
    virtual bool dispatchPointer(const InputEvent& event) = 0;
    // The topmost pointer target at an input position, or null.
    virtual Node* hitTest(Vec2 position) const = 0;
    // A key no screen took: focus moves (Tab, Shift+Tab, arrows) and presses (Return, Space).
    virtual void dispatchKey(const InputEvent& event) = 0;
    // The button the keys act on (drawn with the focus ring), or null.
    virtual Node* focused() const = 0;
    virtual void setFocus(Node* node) = 0;
    // True when a tap at the node's centre would reach it (visible, on the canvas, nothing
    // on top of it).
    virtual bool reachable(const Node& node) const = 0;
    // Presses a button by key: what a tap on it does, refused where a tap would be.
    virtual bool press(Node& node) = 0;

    // Engines made after this call get their widget layer from `factory`.
    static void install(Factory factory);
    // The installed layer for `engine`; with none installed, an error line and a layer that lays
    // out and hits nothing.
    static std::unique_ptr<WidgetLayer> make(Engine& engine);
};

}  // namespace eng
