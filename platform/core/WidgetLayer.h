#pragma once

#include <memory>

#include "platform/core/InputEvent.h"
#include "platform/core/Vec2.h"

namespace eng {

class Engine;
class Node;

// What the frame needs from the widgets: the layout pass and pointer dispatch. The engine
// knows no widget; the widget layer installs its implementation when the engine's types are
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

    // Engines made after this call get their widget layer from `factory`.
    static void install(Factory factory);
    // The installed layer for `engine`, or one that lays out and hits nothing.
    static std::unique_ptr<WidgetLayer> make(Engine& engine);
};

}  // namespace eng
