#include "platform/ui/LayoutGroup.h"

#include "platform/core/Node.h"
#include "platform/ui/LayoutElement.h"

namespace eng {

void LayoutGroup::layoutChildren(const Node& self, std::vector<Node*>& out) {
    out.clear();
    for (const auto& child : self.children()) {
        if (!child->activeSelf()) continue;
        if (child->layoutTraits() & kLayoutElement) {
            auto* e = child->getComponent<LayoutElement>();
            if (e && e->enabled() && e->ignoreLayout) continue;
        }
        out.push_back(child.get());
    }
}

void LayoutGroup::place(Node& child, Vec2 topLeft, Vec2 size) {
    RectTransform& r = child.rect;
    r.anchorMin = {0, 0};
    r.anchorMax = {0, 0};
    r.sizeDelta = size;
    r.anchoredPosition = topLeft + size * r.pivot;
}

}  // namespace eng
