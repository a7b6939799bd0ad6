#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace eng {

void Canvas::rootsInDrawOrder(const Engine& engine, std::vector<Node*>& out) {
    out.clear();
    engine.forEachRoot([&](Node& root) {
        if (!root.activeSelf()) return;
        if (auto* c = root.getComponent<Canvas>(); c && c->enabled()) out.push_back(&root);
    });
    std::stable_sort(out.begin(), out.end(), [](Node* a, Node* b) {
        return a->getComponent<Canvas>()->sortOrder < b->getComponent<Canvas>()->sortOrder;
    });
}

}  // namespace eng
