#include "platform/ui/FocusRing.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/Image.h"

namespace eng {

FocusRing::Shape FocusRing::of(const Node& button) {
    const Rect& r = button.rect.world;
    const float grow = kGap + kWidth;
    Rect outer{r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
    const auto* image = button.getComponent<Image>();
    float corner = image && image->cornerRadius > 0 ? image->cornerRadius : kDefaultCorner;
    // A button whose corners meet in the middle is round; so is its ring.
    corner = std::min(corner, std::min(r.w, r.h) / 2);
    return {outer, std::min(corner + grow, std::min(outer.w, outer.h) / 2)};
}

}  // namespace eng
