#include "platform/base/Rect.h"

#include <algorithm>

namespace eng {

Rect Rect::intersect(const Rect& o) const {
    float x0 = std::max(x, o.x);
    float y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w);
    float y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace eng
