#include "platform/ui/SafeArea.h"

#include "platform/Node.h"

namespace eng {

void SafeArea::onWake() {
    node().rect.stretchToParent();
}

}  // namespace eng
