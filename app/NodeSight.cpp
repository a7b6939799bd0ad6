#include "app/NodeSight.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

std::string NodeSight::hiddenReason(const eng::Engine& engine, const eng::Node& node) {
    if (!node.activeInHierarchy()) return "inactive";
    const eng::Node* root = &node;
    while (root->parent()) root = root->parent();
    std::vector<eng::Node*> canvases;
    eng::Canvas::rootsInDrawOrder(engine, canvases);
    if (std::find(canvases.begin(), canvases.end(), root) == canvases.end())
        return "not under a canvas";
    const eng::Rect& r = node.rect.world;
    if (!(r.w > 0 && r.h > 0)) return "zero-sized";
    if (!root->rect.world.contains(r.center())) return "outside the canvas";
    return {};
}

bool NodeSight::pressLandsOn(eng::Engine& engine, const eng::Node& node, eng::Node*& hit) {
    hit = engine.widgets().hitTest(eng::Canvas::inputPositionOf(engine, node));
    for (const eng::Node* n = hit; n; n = n->parent()) {
        if (n == &node) return true;
    }
    return false;
}
