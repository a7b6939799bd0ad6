#pragma once

#include "platform/base/Rect.h"
#include "platform/base/Vec2.h"

namespace eng {

// Placement of a node inside its parent's rectangle, in canvas units with y downwards.
// Anchors are fractions of the parent's size ((0,0) is the parent's top-left corner); the
// size is the anchors' span plus sizeDelta; anchoredPosition moves the pivot away from the
// point of the anchor span that the pivot names.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, clockwise; drawn only, ignored by hit-testing

    // Written by the layout pass.
    Rect local;  // in the parent's space, unscaled, origin at the parent's top-left
    Rect world;  // in canvas units, scale applied
    Vec2 worldScale{1, 1};

    // The rectangle inside a parent of the given size.
    Rect computeLocal(Vec2 parentSize) const;
    // Places the node so that its local rectangle becomes `target` (anchors kept).
    void placeAt(const Rect& target, Vec2 parentSize);
    void stretchToParent();
};

}  // namespace eng
