#pragma once

#include "platform/core/Component.h"

namespace eng {

// Lets its node's children be drawn and pressed sideways past the canvas, into the bars of a
// window wider than it (a carousel's neighbouring items), within the canvas's rows. Everything
// else stays on the canvas; on a window of the canvas's shape it changes nothing.
class ReachIntoBars : public Component {};

}  // namespace eng
