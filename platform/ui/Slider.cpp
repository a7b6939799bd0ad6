#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/PointerEvent.h"

namespace eng {

void Slider::onWake() {
    value = std::clamp(value, 0.0f, 1.0f);
    place();
}

void Slider::setValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value) return;
    value = v;
    place();
    auto listeners = listeners_;
    for (auto& l : listeners) {
        if (l.owner && l.owner->target) l.call(value);
    }
}

void Slider::addListener(const Component& owner, std::function<void(float)> listener) {
    listeners_.push_back({owner.handle().anchor(), std::move(listener)});
}

void Slider::place() {
    if (Node* f = fill.get()) {
        f->rect.anchorMin = {0, 0};
        f->rect.anchorMax = {value, 1};
        f->rect.sizeDelta = {0, 0};
        f->rect.anchoredPosition = {0, 0};
    }
    if (Node* k = knob.get()) {
        k->rect.anchorMin = k->rect.anchorMax = {value, 0.5f};
        k->rect.pivot = {0.5f, 0.5f};
        k->rect.anchoredPosition = {0, 0};
    }
    engine().markLayoutDirty();
}

// The pointer's place along the track, from its left end (0) to its right end (1).
void Slider::follow(const PointerEvent& e) {
    Node* t = track.get();
    const Rect& r = t ? t->rect.world : node().rect.world;
    if (r.w <= 0) return;
    setValue((e.position.x - r.x) / r.w);
}

bool Slider::onPress(const PointerEvent& e) {
    follow(e);
    return true;
}

bool Slider::onDragStart(const PointerEvent&) {
    return true;
}

void Slider::onDrag(const PointerEvent& e) {
    follow(e);
}

}  // namespace eng
