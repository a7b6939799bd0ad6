#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace eng {

// Content is placed from the viewport's top-left: anchoredPosition (0,0) shows its start and
// negative offsets scroll towards its end.
Vec2 ScrollView::scrollRange() const {
    Node* c = content.get();
    Node* v = viewport ? viewport.get() : &node();
    if (!c || !v) return {};
    return {std::max(0.0f, c->rect.local.w - v->rect.local.w),
            std::max(0.0f, c->rect.local.h - v->rect.local.h)};
}

Vec2 ScrollView::normalizedPosition() const {
    Node* c = content.get();
    if (!c) return {};
    Vec2 range = scrollRange();
    Vec2 offset = c->rect.anchoredPosition;
    return {range.x > 0 ? -offset.x / range.x : 0, range.y > 0 ? -offset.y / range.y : 0};
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    Node* c = content.get();
    if (!c) return;
    Vec2 range = scrollRange();
    if (horizontal) c->rect.anchoredPosition.x = -std::clamp(position.x, 0.0f, 1.0f) * range.x;
    if (vertical) c->rect.anchoredPosition.y = -std::clamp(position.y, 0.0f, 1.0f) * range.y;
}

bool ScrollView::onDragStart(const PointerEvent&) {
    Node* c = content.get();
    if (!c) return false;
    dragStartContent_ = c->rect.anchoredPosition;
    dragging_ = true;
    return true;
}

void ScrollView::onDrag(const PointerEvent& e) {
    Node* c = content.get();
    if (!c || !dragging_) return;
    Vec2 moved = e.position - e.pressPosition;
    Vec2 scale = node().rect.worldScale;
    if (scale.x != 0) moved.x /= scale.x;
    if (scale.y != 0) moved.y /= scale.y;
    Vec2 next = dragStartContent_;
    if (horizontal) next.x += moved.x;
    if (vertical) next.y += moved.y;
    c->rect.anchoredPosition = next;
    clamp();
}

void ScrollView::onDragEnd(const PointerEvent&) {
    dragging_ = false;
}

void ScrollView::onUpdate() {
    clamp();
}

void ScrollView::clamp() {
    Node* c = content.get();
    if (!c) return;
    Vec2 range = scrollRange();
    Vec2& p = c->rect.anchoredPosition;
    p.x = horizontal ? std::clamp(p.x, -range.x, 0.0f) : p.x;
    p.y = vertical ? std::clamp(p.y, -range.y, 0.0f) : p.y;
}

}  // namespace eng
