#include "platform/ui/WindowFill.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Letterbox.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"

namespace eng {
namespace {

// Layout leaves rounding noise well under a unit.
constexpr float kSlack = 0.5f;

bool near(float a, float b) {
    return std::fabs(a - b) <= kSlack;
}

}  // namespace

bool WindowFill::covers(const Image& image, const Node& node, Vec2 canvas) {
    if (image.fill != Image::Fill::None || image.cornerRadius > 0 || image.outlineWidth > 0)
        return false;
    const Rect& r = node.rect.world;
    return node.rect.rotation == 0 && near(r.x, 0) && near(r.y, 0) && near(r.w, canvas.x) &&
           near(r.h, canvas.y);
}

Rect WindowFill::area(const Letterbox& lb, std::optional<Vec2> natural) {
    const Rect screen = lb.screen();
    if (!natural || natural->x <= 0 || natural->y <= 0) return screen;
    const float k = std::max(screen.w / natural->x, screen.h / natural->y);
    const Vec2 size{natural->x * k, natural->y * k};
    const Vec2 c = screen.center();
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

}  // namespace eng
