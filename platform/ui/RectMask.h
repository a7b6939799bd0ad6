#pragma once

#include "platform/core/Component.h"

namespace eng {

// Clips drawing and hit-testing of its node's children to its rectangle (scroll viewports).
class RectMask : public Component {
  public:
    bool clipsChildren() const override { return enabled(); }
};

}  // namespace eng
