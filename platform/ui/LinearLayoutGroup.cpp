#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/LayoutPass.h"

namespace eng {

void LinearLayoutGroup::arrange(Node& self) {
    layoutChildren(self, children_);
    Vec2 box = self.rect.local.size();
    Vec2 padMin{padding.left, padding.top};
    Vec2 inner = box - padMin - Vec2{padding.right, padding.bottom};
    float total = 0;
    for (Node* c : children_) total += main(LayoutPass::preferredSize(*c));
    if (!children_.empty()) total += spacing * static_cast<float>(children_.size() - 1);
    Vec2 align = alignmentFraction(childAlignment);
    float cursor = main(padMin) + (main(inner) - total) * main(align);
    for (Node* c : children_) {
        Vec2 preferred = LayoutPass::preferredSize(*c);
        float crossSize = controlCrossSize ? cross(inner) : cross(preferred);
        float crossPos = cross(padMin) + (cross(inner) - crossSize) * cross(align);
        place(*c, make(cursor, crossPos), make(main(preferred), crossSize));
        cursor += main(preferred) + spacing;
    }
}

Vec2 LinearLayoutGroup::preferredSize(const Node& self) const {
    std::vector<Node*> children;
    layoutChildren(self, children);
    float total = 0;
    float widest = 0;
    for (Node* c : children) {
        Vec2 p = LayoutPass::preferredSize(*c);
        total += main(p);
        widest = std::max(widest, cross(p));
    }
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    float padMain =
        axis_ == Axis::Vertical ? padding.top + padding.bottom : padding.left + padding.right;
    float padCross =
        axis_ == Axis::Vertical ? padding.left + padding.right : padding.top + padding.bottom;
    if (controlCrossSize) widest = std::max(widest, cross(self.rect.local.size()) - padCross);
    return make(total + padMain, widest + padCross);
}

}  // namespace eng
