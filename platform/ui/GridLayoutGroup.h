#pragma once

#include <vector>

#include "platform/ui/LayoutGroup.h"

namespace eng {

// Children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumns, FixedRows };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;

    void arrange(Node& self) override;
    Vec2 preferredSize(const Node& self) const override;
    // Columns used for `count` children in a box of `width`.
    int columnsFor(int count, float width) const;

  private:
    std::vector<Node*> children_;
};

}  // namespace eng
