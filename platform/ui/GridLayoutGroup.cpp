#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"

namespace eng {

int GridLayoutGroup::columnsFor(int count, float width) const {
    int n = std::max(count, 1);
    switch (constraint) {
        case Constraint::FixedColumns:
            return std::max(constraintCount, 1);
        case Constraint::FixedRows: {
            int rows = std::max(constraintCount, 1);
            return std::max(1, (n + rows - 1) / rows);
        }
        case Constraint::Flexible:
            break;
    }
    float inner = width - padding.left - padding.right;
    int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
    return std::clamp(fit, 1, n);
}

void GridLayoutGroup::arrange(Node& self) {
    layoutChildren(self, children_);
    int count = static_cast<int>(children_.size());
    if (count == 0) return;
    Vec2 box = self.rect.local.size();
    int columns = columnsFor(count, box.x);
    int rows = (count + columns - 1) / columns;
    int usedColumns = std::min(columns, count);
    Vec2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
               rows * cellSize.y + (rows - 1) * spacing.y};
    Vec2 inner = box - Vec2{padding.left + padding.right, padding.top + padding.bottom};
    Vec2 align = alignmentFraction(childAlignment);
    Vec2 origin = Vec2{padding.left, padding.top} + (inner - block) * align;
    // A short last row follows the horizontal alignment too (centred options, not ragged).
    int lastRow = rows - 1;
    int inLastRow = count - lastRow * columns;
    float lastRowShift =
        static_cast<float>(usedColumns - inLastRow) * (cellSize.x + spacing.x) * align.x;
    for (int i = 0; i < count; ++i) {
        int row = i / columns;
        Vec2 cell{static_cast<float>(i % columns), static_cast<float>(row)};
        Vec2 at = origin + cell * (cellSize + spacing);
        if (row == lastRow) at.x += lastRowShift;
        place(*children_[static_cast<std::size_t>(i)], at, cellSize);
    }
}

Vec2 GridLayoutGroup::preferredSize(const Node& self) const {
    std::vector<Node*> children;
    layoutChildren(self, children);
    int count = static_cast<int>(children.size());
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    if (count == 0) return pad;
    int columns = columnsFor(count, self.rect.local.w);
    int rows = (count + columns - 1) / columns;
    int usedColumns = std::min(columns, count);
    return pad + Vec2{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                      rows * cellSize.y + (rows - 1) * spacing.y};
}

}  // namespace eng
