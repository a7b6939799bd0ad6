#include "platform/ui/Alignment.h"

namespace eng {

Vec2 alignmentFraction(Alignment a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) / 2.0f, static_cast<float>(i / 3) / 2.0f};
}

const std::vector<std::pair<std::string, Alignment>>& alignmentNames() {
    static const std::vector<std::pair<std::string, Alignment>> names{
        {"top-left", Alignment::TopLeft},
        {"top", Alignment::Top},
        {"top-right", Alignment::TopRight},
        {"left", Alignment::Left},
        {"center", Alignment::Center},
        {"right", Alignment::Right},
        {"bottom-left", Alignment::BottomLeft},
        {"bottom", Alignment::Bottom},
        {"bottom-right", Alignment::BottomRight},
    };
    return names;
}

}  // namespace eng
