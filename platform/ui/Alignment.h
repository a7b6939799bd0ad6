#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/Vec2.h"

namespace eng {

// Where content sits inside a box: texts, and children of layout groups.
enum class Alignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

// (0,0) top-left to (1,1) bottom-right.
Vec2 alignmentFraction(Alignment a);
const std::vector<std::pair<std::string, Alignment>>& alignmentNames();

}  // namespace eng
