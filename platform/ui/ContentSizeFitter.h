#pragma once

#include "platform/core/Component.h"

namespace eng {

// Sizes its node to what its content needs: its layout group's children, or its text.
class ContentSizeFitter : public Component {
  public:
    bool fitWidth = false;
    bool fitHeight = true;
    unsigned layoutTraits() const override { return kFitter; }
};

}  // namespace eng
