#pragma once

#include "platform/core/Component.h"

namespace eng {

// Fits its node to the part of the canvas that the screen's notches and bars leave free.
// A desktop window has no such insets, so the node fills its parent.
class SafeArea : public Component {
  public:
    void onWake() override;
};

}  // namespace eng
