#include "platform/ui/NoticePlacement.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace eng {

namespace {

constexpr float kStep = 8;
constexpr float kMargin = 16;  // air between a notice and the controls around it

bool overlaps(const Rect& a, const Rect& b) {
    Rect i = a.intersect(b);
    return i.w > 0 && i.h > 0;
}

bool pressLandsIn(Engine& engine, const Node& node, Vec2 at) {
    for (const Node* n = engine.widgets().hitTest(at); n; n = n->parent()) {
        if (n == &node) return true;
    }
    return false;
}

// The pressable buttons under `node`, each clipped to the masks above it.
void collectControls(Engine& engine, Node& node, Rect clip, std::vector<Rect>& out) {
    if (!node.activeSelf()) return;
    Rect shown = node.rect.world.intersect(clip);
    bool visible = shown.w > 0 && shown.h > 0;
    auto* button = node.getComponent<Button>();
    if (button && button->enabled() && visible && pressLandsIn(engine, node, shown.center()))
        out.push_back(shown);
    for (const auto& c : node.components()) {
        if (c->clipsChildren()) clip = shown;
    }
    for (const auto& child : node.children()) collectControls(engine, *child, clip, out);
}

Node* rootOf(Node& node) {
    Node* n = &node;
    while (n->parent()) n = n->parent();
    return n;
}

}  // namespace

std::vector<Rect> NoticePlacement::occupied(Engine& engine) {
    engine.updateLayout();
    std::vector<Node*> roots;
    Canvas::rootsInDrawOrder(engine, roots);
    std::vector<Rect> busy;
    Node* game = engine.findByName("Canvas");
    bool above = false;
    for (Node* root : roots) {
        collectControls(engine, *root, root->rect.world, busy);
        // Layers drawn over the game's canvas hide a notice wherever they draw.
        if (above) {
            for (const auto& child : root->children()) {
                auto* image = child->getComponent<Image>();
                if (child->activeSelf() && image && image->enabled())
                    busy.push_back(child->rect.world);
            }
        }
        above = above || root == game;
    }
    return busy;
}

void NoticePlacement::place(Engine& engine, Node& notice, const std::vector<Rect>& busy) {
    engine.updateLayout();
    const Rect start = notice.rect.world;
    const Rect canvas = rootOf(notice)->rect.world;
    auto fits = [&](float dy) {
        Rect moved{start.x - kMargin, start.y + dy - kMargin, start.w + 2 * kMargin,
                   start.h + 2 * kMargin};
        if (start.y + dy < canvas.y || start.y + dy + start.h > canvas.y + canvas.h) return false;
        return std::none_of(busy.begin(), busy.end(),
                            [&](const Rect& r) { return overlaps(moved, r); });
    };
    for (float d = 0; d <= canvas.h; d += kStep) {
        for (float dy : {-d, d}) {
            if (fits(dy)) {
                notice.rect.anchoredPosition.y += dy;
                return;
            }
        }
    }
}

}  // namespace eng
