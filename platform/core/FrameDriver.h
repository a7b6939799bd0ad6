#pragma once

#include <functional>
#include <vector>

#include "platform/core/InputEvent.h"

namespace eng {

// Who calls the frames: the desktop's own loop, or the browser's (which must get control
// back between frames, so it never blocks).
class FrameDriver {
  public:
    // Runs one frame with the events the driver adds (the browser's Back); false once the
    // game has quit.
    using Frame = std::function<bool(std::vector<InputEvent>)>;

    virtual ~FrameDriver() = default;
    // Calls `frame` until it returns false, then `done`. The desktop returns after `done`;
    // the browser returns at once and calls the frames from its own loop.
    virtual void run(Frame frame, std::function<void()> done) = 0;
    // True when the driver waits for the display itself (the browser's animation frames):
    // the frames must not sleep to keep time.
    virtual bool paced() const = 0;
    // True when the game goes on once a script has run (the page stays open).
    virtual bool continuesAfterScript() const = 0;
};

}  // namespace eng
