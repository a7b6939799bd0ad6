#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/core/Component.h"

namespace eng {

// A sprite or a flat panel. With no sprite it draws a rectangle of its colour, rounded by
// cornerRadius (the panels and buttons of the game scale without distortion that way).
class Image : public Component {
  public:
    enum class Fill { None, Radial, Horizontal, Vertical };

    std::string sprite;  // resource path, e.g. "img/Fase1"; empty draws the colour alone
    Color color = Color::white();
    Fill fill = Fill::None;
    float fillAmount = 1;  // 0..1 of the fill; radial starts at the top, clockwise
    bool fillClockwise = true;
    bool preserveAspect = false;
    float cornerRadius = 0;  // canvas units, panels without a sprite
    float outlineWidth = 0;  // canvas units, drawn inside the edge
    Color outlineColor = Color::white();
    // A square panel without a sprite may fade from `color` at its top edge to this at its
    // bottom (the backgrounds): drawn as one shaded rectangle, no picture to rasterise.
    bool verticalGradient = false;
    Color bottomColor = Color::white();
    bool raycastTarget = true;

    // Sizes the node to the sprite's natural size (no change when the sprite is missing).
    void setNativeSize();
    bool blocksPointer() const override { return raycastTarget; }
};

}  // namespace eng
