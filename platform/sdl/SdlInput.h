#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/InputEvent.h"
#include "platform/core/Letterbox.h"
#include "platform/sdl/SdlController.h"

union SDL_Event;

namespace eng {

// Turns SDL events into the engine's: mouse and touch as one pointer in canvas units (the
// touch's own mouse echoes are dropped), Escape and the phone's back key as Back, other keys
// by name (with Shift), game controllers as keys, and the window's focus and minimising as
// focus and background changes.
class SdlInput {
  public:
    struct Geometry {
        Letterbox letterbox;        // canvas to drawable pixels
        Vec2 pixelsPerPoint{1, 1};  // mouse positions come in window points
    };

    void translate(const SDL_Event& event, const Geometry& geometry, std::vector<InputEvent>& out);

  private:
    void pointer(InputEvent::Kind kind, Vec2 canvas, std::vector<InputEvent>& out);
    void setBackground(bool background, std::vector<InputEvent>& out);

    bool mouseDown_ = false;
    std::optional<std::int64_t> finger_;  // the touch that drives the pointer
    bool background_ = false;
    Vec2 last_;  // where the pointer was last seen (a cancel happens there)
    SdlController controller_;
};

}  // namespace eng
