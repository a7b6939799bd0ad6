#pragma once

#include <string>

#include "platform/base/Vec2.h"

namespace eng {

// A picture the game will draw soon (in a popup about to open), at its size in canvas units.
struct ExpectedPicture {
    std::string sprite;
    Vec2 size;
};

}  // namespace eng
