#pragma once

#include <vector>

#include "platform/ui/LayoutGroup.h"

namespace eng {

// Children one after the other along one axis, in child order.
class LinearLayoutGroup : public LayoutGroup {
  public:
    enum class Axis { Horizontal, Vertical };

    float spacing = 0;
    // Stretch each child across the group (width of a vertical group, height of a
    // horizontal one).
    bool controlCrossSize = true;

    void arrange(Node& self) override;
    Vec2 preferredSize(const Node& self) const override;

  protected:
    explicit LinearLayoutGroup(Axis axis) : axis_(axis) {}

  private:
    float main(Vec2 v) const { return axis_ == Axis::Vertical ? v.y : v.x; }
    float cross(Vec2 v) const { return axis_ == Axis::Vertical ? v.x : v.y; }
    Vec2 make(float mainValue, float crossValue) const {
        return axis_ == Axis::Vertical ? Vec2{crossValue, mainValue} : Vec2{mainValue, crossValue};
    }

    Axis axis_;
    std::vector<Node*> children_;  // reused between frames
};

}  // namespace eng
