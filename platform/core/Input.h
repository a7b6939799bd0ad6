#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/InputEvent.h"
#include "platform/core/Vec2.h"

namespace eng {

// Per-frame key state that components poll (the Back key, single keys) and the pointer's
// last known position.
class Input {
  public:
    void beginFrame(const std::vector<InputEvent>& events);

    bool backPressed() const { return back_; }
    bool keyPressed(std::string_view name) const;
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return pointerDown_; }

  private:
    bool back_ = false;
    std::vector<std::string> keys_;
    Vec2 pointer_;
    bool pointerDown_ = false;
};

}  // namespace eng
