#pragma once

#include "platform/ui/LinearLayoutGroup.h"

namespace eng {

class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

}  // namespace eng
