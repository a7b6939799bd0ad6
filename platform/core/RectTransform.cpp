#include "platform/core/RectTransform.h"

namespace eng {

Rect RectTransform::computeLocal(Vec2 parentSize) const {
    Vec2 aMin = anchorMin * parentSize;
    Vec2 aMax = anchorMax * parentSize;
    Vec2 size = (aMax - aMin) + sizeDelta;
    Vec2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition;
    Vec2 topLeft = pivotPoint - size * pivot;
    return {topLeft.x, topLeft.y, size.x, size.y};
}

void RectTransform::placeAt(const Rect& target, Vec2 parentSize) {
    Vec2 aMin = anchorMin * parentSize;
    Vec2 aMax = anchorMax * parentSize;
    sizeDelta = target.size() - (aMax - aMin);
    Vec2 pivotPoint = target.min() + target.size() * pivot;
    anchoredPosition = pivotPoint - (aMin + (aMax - aMin) * pivot);
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

}  // namespace eng
