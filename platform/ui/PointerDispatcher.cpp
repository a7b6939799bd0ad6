#include "platform/ui/PointerDispatcher.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ReachIntoBars.h"
#include "platform/ui/WindowFill.h"

namespace eng {
namespace {

bool reachesIntoBars(const Node& node) {
    const auto* reach = node.getComponent<ReachIntoBars>();
    return reach && reach->enabled();
}

// Whether `c` is a background or backdrop drawn across the whole window, bars and all.
bool fillsWindow(const Component& c, const Node& node, Vec2 canvas) {
    const auto* image = dynamic_cast<const Image*>(&c);
    return image && WindowFill::covers(*image, node, canvas);
}

// The last (topmost in drawing order) pointer target under `p` in this subtree. In a bar
// beside the canvas (`inBars`) only what lies under a node that reaches into the bars is one;
// a backdrop drawn there over it hides it and is not pressed itself.
void hitSubtree(Node& node, Vec2 p, Vec2 canvas, bool inBars, Node*& found) {
    if (!node.activeSelf()) return;
    bool inside = node.rect.world.contains(p);
    bool clips = false;
    for (const auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (c->clipsChildren()) clips = true;
        if (!c->blocksPointer()) continue;
        if (!inBars) {
            if (inside) found = &node;
        } else if (fillsWindow(*c, node, canvas)) {
            found = nullptr;
        }
    }
    if (clips && !inside) return;
    if (reachesIntoBars(node)) inBars = false;
    for (const auto& child : node.children()) hitSubtree(*child, p, canvas, inBars, found);
}

// Calls `call` on each of the node's components that it had when the walk began. A hook may add
// components to its node, which moves the list: it is walked by index, never by iterator.
template <class Call>
void eachComponent(Node& node, Call&& call) {
    const std::size_t count = node.components().size();
    for (std::size_t i = 0; i < count && i < node.components().size(); ++i) {
        call(*node.components()[i]);
    }
}

template <class Call>
Node* bubble(Node* from, Call&& call) {
    for (Node* n = from; n; n = n->parent()) {
        bool handled = false;
        eachComponent(*n, [&](Component& c) {
            if (c.isActiveAndEnabled() && call(c)) handled = true;
        });
        if (handled) return n;
    }
    return nullptr;
}

bool isAncestorOrSelf(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

}  // namespace

Node* PointerDispatcher::hitTest(Vec2 position, Vec2* resolution) const {
    Canvas::rootsInDrawOrder(engine_, roots_);
    Node* found = nullptr;
    for (Node* root : roots_) {
        const Vec2 canvasUnits = root->getComponent<Canvas>()->referenceResolution;
        const Vec2 p = engine_.input().toCanvas(position, canvasUnits);
        // The bars around a canvas show its background, and beside it what reaches into them:
        // nothing else of it is pressed there.
        if (p.y < 0 || p.y >= canvasUnits.y) continue;
        const bool inBars = p.x < 0 || p.x >= canvasUnits.x;
        Node* before = found;
        hitSubtree(*root, p, canvasUnits, inBars, found);
        if (resolution && found != before) *resolution = canvasUnits;
    }
    return found;
}

PointerEvent PointerDispatcher::eventAt(Vec2 position, Node* hit) const {
    const Input& input = engine_.input();
    const Vec2 at = input.toCanvas(position, pressResolution_);
    return {at, input.toCanvas(pressPosition_, pressResolution_),
            at - input.toCanvas(lastPosition_, pressResolution_), hit};
}

bool PointerDispatcher::dispatch(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            press(event.position);
            return true;
        case InputEvent::Kind::PointerMove:
            move(event.position);
            return dragging_;
        case InputEvent::Kind::PointerUp:
            release(event.position, false);
            return true;
        case InputEvent::Kind::PointerCancel:
            release(event.position, true);
            return true;
        default:
            return false;
    }
}

void PointerDispatcher::press(Vec2 position) {
    if (down_) release(lastPosition_, true);
    down_ = true;
    dragging_ = false;
    pressPosition_ = position;
    lastPosition_ = position;
    pressResolution_ = kReferenceResolution;
    Node* hit = hitTest(position, &pressResolution_);
    hit_ = hit ? hit->handle() : Handle<Node>();
    pressHandler_ = {};
    dragHandler_ = {};
    if (!hit) return;
    PointerEvent e = eventAt(position, hit);
    if (Node* handler = bubble(hit, [&](Component& c) { return c.onPress(e); })) {
        pressHandler_ = handler->handle();
    }
}

void PointerDispatcher::move(Vec2 position) {
    if (!down_) {
        lastPosition_ = position;
        return;
    }
    Node* hit = hit_.get();
    if (!dragging_) {
        Vec2 d = position - pressPosition_;
        if (std::hypot(d.x, d.y) < kDragThreshold) return;
        dragging_ = true;
        PointerEvent start = eventAt(position, hit);
        if (Node* handler = pressHandler_.get()) {
            eachComponent(*handler, [&](Component& c) { c.onPressEnd(start); });
        }
        pressHandler_ = {};
        if (hit) {
            if (Node* handler = bubble(hit, [&](Component& c) { return c.onDragStart(start); })) {
                dragHandler_ = handler->handle();
            }
        }
    }
    PointerEvent e = eventAt(position, hit);
    if (Node* handler = dragHandler_.get()) {
        eachComponent(*handler, [&](Component& c) {
            if (c.isActiveAndEnabled()) c.onDrag(e);
        });
    }
    lastPosition_ = position;
}

void PointerDispatcher::release(Vec2 position, bool cancelled) {
    if (!down_) return;
    if (!cancelled && !dragging_) move(position);
    down_ = false;
    PointerEvent e = eventAt(position, hit_.get());
    if (dragging_) {
        if (Node* handler = dragHandler_.get()) {
            eachComponent(*handler, [&](Component& c) {
                if (c.isActiveAndEnabled()) c.onDragEnd(e);
            });
        }
    } else if (Node* handler = pressHandler_.get()) {
        eachComponent(*handler, [&](Component& c) { c.onPressEnd(e); });
        Node* releasedOn = hitTest(position);
        Node* pressed = hit_.get();
        if (!cancelled && pressed && releasedOn) {
            // The click goes to the nearest click handler that holds both press and release.
            bubble(pressed, [&](Component& c) {
                return isAncestorOrSelf(&c.node(), releasedOn) && c.onClick(e);
            });
        }
    }
    dragging_ = false;
    lastPosition_ = position;
    hit_ = {};
    pressHandler_ = {};
    dragHandler_ = {};
}

}  // namespace eng
