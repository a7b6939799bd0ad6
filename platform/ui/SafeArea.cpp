#include "platform/ui/SafeArea.h"

#include "platform/core/Node.h"

namespace eng {

void SafeArea::onWake() {
    node().rect.stretchToParent();
}

}  // namespace eng
