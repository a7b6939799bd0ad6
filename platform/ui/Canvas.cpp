#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace eng {
namespace {

const Canvas* rootCanvas(const Node& node) {
    const Node* root = &node;
    while (root->parent()) root = root->parent();
    const Canvas* c = root->getComponent<Canvas>();
    return c && c->enabled() ? c : nullptr;
}

bool shown(const Canvas& c) {
    return c.referenceResolution.x > 0 && c.referenceResolution.y > 0;
}

}  // namespace

void Canvas::rootsInDrawOrder(const Engine& engine, std::vector<Node*>& out) {
    out.clear();
    engine.forEachRoot([&](Node& root) {
        if (!root.activeSelf()) return;
        if (auto* c = root.getComponent<Canvas>(); c && c->enabled() && shown(*c))
            out.push_back(&root);
    });
    std::stable_sort(out.begin(), out.end(), [](Node* a, Node* b) {
        return a->getComponent<Canvas>()->sortOrder < b->getComponent<Canvas>()->sortOrder;
    });
}

Vec2 Canvas::resolutionOf(const Node& node) {
    const Canvas* c = rootCanvas(node);
    return c ? c->referenceResolution : kReferenceResolution;
}

Vec2 Canvas::inputPositionOf(const Engine& engine, const Node& node) {
    return engine.input().fromCanvas(node.rect.world.center(), resolutionOf(node));
}

}  // namespace eng
