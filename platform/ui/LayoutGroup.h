#pragma once

#include "platform/base/Vec2.h"
#include "platform/core/Component.h"
#include "platform/ui/Alignment.h"

namespace eng {

class Node;

struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Places the active children of its node; runs in the layout pass, top-down.
class LayoutGroup : public Component {
  public:
    Padding padding;
    Alignment childAlignment = Alignment::TopLeft;

    virtual void arrange(Node& self) = 0;
    // The size the group needs for its children.
    virtual Vec2 preferredSize(const Node& self) const = 0;
    unsigned layoutTraits() const override { return kLayoutGroup; }

  protected:
    // Active children that take part in layout.
    static void layoutChildren(const Node& self, std::vector<Node*>& out);
    // Puts a child at `topLeft` with `size` in its parent's space (point anchors).
    static void place(Node& child, Vec2 topLeft, Vec2 size);
};

}  // namespace eng
