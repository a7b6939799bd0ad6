#pragma once

#include "platform/core/Component.h"

namespace eng {

// Overrides the size a layout group gives its node (negative: no override), or takes the
// node out of layout altogether.
class LayoutElement : public Component {
  public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
    unsigned layoutTraits() const override { return kLayoutElement; }
};

}  // namespace eng
