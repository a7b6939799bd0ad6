#include "platform/ui/FocusNavigator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/PointerDispatcher.h"

namespace eng {
namespace {

bool pressesFocus(const std::string& key) {
    return key == "Return" || key == "Keypad Enter" || key == "Space";
}

bool inside(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

const Node& rootOf(const Node& node) {
    const Node* n = &node;
    while (n->parent()) n = n->parent();
    return *n;
}

}  // namespace

void FocusNavigator::dispatch(const InputEvent& event) {
    if (event.kind != InputEvent::Kind::Key) return;
    if (event.key == "Tab") return step(event.shift);
    if (pressesFocus(event.key)) return pressFocusedOrMain();
    for (const auto& a : FocusOrder::kArrows) {
        if (event.key == a.key) return move(a.direction);
    }
}

bool FocusNavigator::reachable(const Node& node) const {
    // A popup opened earlier in this frame covers what lies under it already.
    if (engine_.layoutDirty()) engine_.updateLayout();
    if (!node.activeInHierarchy() || node.rect.world.w <= 0 || node.rect.world.h <= 0) {
        return false;
    }
    Vec2 centre = node.rect.world.center();
    // Off the canvas (a carousel's far items) a tap cannot land.
    if (!rootOf(node).rect.world.contains(centre)) return false;
    return inside(&node, pointer_.hitTest(centre));
}

bool FocusNavigator::focusable(const Node& node) const {
    const auto* button = node.getComponent<Button>();
    return button && button->enabled() && button->interactable && reachable(node);
}

std::vector<Node*> FocusNavigator::focusables() const {
    std::vector<Node*> nodes;
    engine_.visitActive([&](Node& n) {
        if (focusable(n)) nodes.push_back(&n);
        return false;
    });
    std::vector<Rect> rects;
    for (const Node* n : nodes) rects.push_back(n->rect.world);
    std::vector<Node*> ordered;
    for (int i : FocusOrder::readingOrder(rects))
        ordered.push_back(nodes[static_cast<std::size_t>(i)]);
    return ordered;
}

Node* FocusNavigator::focused() const {
    Node* n = focus_.get();
    return n && focusable(*n) ? n : nullptr;
}

void FocusNavigator::setFocus(Node* node) {
    focus_ = node ? node->handle() : Handle<Node>();
}

bool FocusNavigator::press(Node& node) {
    auto* button = node.getComponent<Button>();
    return button && reachable(node) && button->pressByKey();
}

void FocusNavigator::step(bool backwards) {
    std::vector<Node*> nodes = focusables();
    if (nodes.empty()) return setFocus(nullptr);
    auto at = std::find(nodes.begin(), nodes.end(), focused());
    std::ptrdiff_t n = static_cast<std::ptrdiff_t>(nodes.size());
    std::ptrdiff_t next = 0;
    if (at == nodes.end()) {
        next = backwards ? n - 1 : 0;
    } else {
        next = ((at - nodes.begin()) + (backwards ? n - 1 : 1)) % n;
    }
    setFocus(nodes[static_cast<std::size_t>(next)]);
}

void FocusNavigator::move(Vec2 direction) {
    std::vector<Node*> nodes = focusables();
    Node* from = focused();
    if (!from) return setFocus(nodes.empty() ? nullptr : nodes.front());
    std::vector<Rect> rects;
    for (const Node* n : nodes) rects.push_back(n->rect.world);
    int to = FocusOrder::nearest(from->rect.world, rects, direction);
    if (to >= 0) setFocus(nodes[static_cast<std::size_t>(to)]);
}

Node* FocusNavigator::mainButton() const {
    Node* found = nullptr;
    engine_.visitActive([&](Node& n) {
        const auto* button = n.getComponent<Button>();
        if (button && button->principal && button->enabled() && reachable(n)) found = &n;
        return false;
    });
    return found;
}

void FocusNavigator::pressFocusedOrMain() {
    if (Node* n = focused()) {
        press(*n);
    } else if (Node* main = mainButton()) {
        press(*main);
    }
}

}  // namespace eng
