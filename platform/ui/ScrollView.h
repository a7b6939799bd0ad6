#pragma once

#include "platform/base/Vec2.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {

class Node;

// Moves its content inside its viewport by dragging, kept within the content's bounds.
// The viewport usually carries a RectMask.
class ScrollView : public Component {
  public:
    Handle<Node> content;
    Handle<Node> viewport;  // defaults to this node
    bool horizontal = false;
    bool vertical = true;

    // 0 at the start (top or left) to 1 at the end, per axis.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);

    bool onDragStart(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onDragEnd(const PointerEvent& e) override;
    void onUpdate() override;

  private:
    Vec2 scrollRange() const;
    void clamp();

    Vec2 dragStartContent_;
    bool dragging_ = false;
};

}  // namespace eng
