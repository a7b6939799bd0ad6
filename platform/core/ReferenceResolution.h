#pragma once

#include "platform/base/Vec2.h"

namespace eng {

// The portrait screen the game is laid out for, in canvas units. Input positions are in its
// units, and a canvas that names no resolution of its own has it.
inline constexpr Vec2 kReferenceResolution{1080, 1920};

}  // namespace eng
