#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/InputEvent.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

// Game controllers through SDL's controller mapping, as the keys the game already knows: the
// D-pad and the left stick are the arrows, A is Return, B is Back. Each controller is opened
// when SDL reports it (at start and when plugged in) and closed when it is pulled out.
class SdlController {
  public:
    // The stick counts as pushed past this and as back in the middle below the lower mark, so a
    // stick held still near the edge gives one move, not a stream.
    static constexpr int kPushed = 16384;
    static constexpr int kCentred = 8000;

    SdlController() = default;
    SdlController(const SdlController&) = delete;
    SdlController& operator=(const SdlController&) = delete;
    ~SdlController();

    // True when the event was a controller's (handled here).
    bool translate(const SDL_Event& event, std::vector<InputEvent>& out);

  private:
    void open(int deviceIndex);
    void close(std::int32_t instance);
    void button(std::uint8_t pressed, std::vector<InputEvent>& out);
    void stick(int axis, int value, std::vector<InputEvent>& out);

    std::map<std::int32_t, _SDL_GameController*> open_;  // by joystick instance
    int pushedX_ = 0;                                    // -1, 0 or 1
    int pushedY_ = 0;
};

}  // namespace eng
