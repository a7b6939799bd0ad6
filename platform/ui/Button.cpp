#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Log.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Animator.h"

namespace eng {
namespace {

Component* componentOfType(const Node& node, std::string_view type) {
    for (const auto& c : node.components()) {
        if (c->typeName() == type && !c->handle().queuedForDestruction()) return c.get();
    }
    return nullptr;
}

}  // namespace

void Button::addListener(const Component& owner, std::function<void()> listener) {
    listeners_.push_back({owner.handle().anchor(), std::move(listener)});
}

void Button::removeListeners() {
    listeners_.clear();
}

bool Button::opening() const {
    for (const Node* n = &node(); n; n = n->parent()) {
        for (const auto& c : n->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* player = dynamic_cast<const AnimationPlayer*>(c.get());
                player && player->opening())
                return true;
            if (auto* animator = dynamic_cast<const Animator*>(c.get());
                animator && animator->opening())
                return true;
        }
    }
    return false;
}

bool Button::onPress(const PointerEvent&) {
    armed_ = !opening();
    pressed_ = interactable && armed_;
    return true;
}

void Button::onPressEnd(const PointerEvent&) {
    pressed_ = false;
}

bool Button::onClick(const PointerEvent&) {
    if (armed_ && !opening()) tap();
    return true;
}

bool Button::pressByKey() {
    if (!interactable || !isActiveAndEnabled() || opening()) return false;
    tap();
    return true;
}

void Button::tap() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Bindings may destroy this button's node; destruction waits for the frame's end.
    auto bindings = onTap;
    for (const auto& b : bindings) runBinding(b);
    auto listeners = listeners_;
    for (auto& l : listeners) {
        if (l.owner && l.owner->target) l.call();
    }
}

void Button::runBinding(const Binding& b) {
    Component* target = nullptr;
    if (Node* n = b.target.get()) {
        target = componentOfType(*n, b.component);
    } else {
        for (Node* n = &node(); n && !target; n = n->parent())
            target = componentOfType(*n, b.component);
        if (!target) {
            engine().visitActive([&](Node& n) {
                Component* c = componentOfType(n, b.component);
                if (!c || !c->enabled()) return false;
                target = c;
                return true;
            });
        }
    }
    if (!target) {
        Log::error("button " + node().path() + ": no " + b.component + " for " + b.method);
        return;
    }
    target->callMethod(b.method, b.argument);
}

}  // namespace eng
