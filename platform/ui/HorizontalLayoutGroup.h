#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace eng {

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

}  // namespace eng
