#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/InputEvent.h"
#include "platform/core/Vec2.h"

namespace eng {

// Per-frame key state that components poll (the Back key, single keys) and the pointer's
// last known position. A key a screen takes is not seen again by focus navigation.
class Input {
  public:
    void beginFrame(const std::vector<InputEvent>& events);

    bool backPressed() const { return back_; }
    bool keyPressed(std::string_view name) const;
    // True once for a key pressed this frame and not yet taken; takes it.
    bool takeKey(std::string_view name);
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return pointerDown_; }

  private:
    bool back_ = false;
    struct Key {
        std::string name;
        bool taken = false;
    };
    std::vector<Key> keys_;
    Vec2 pointer_;
    bool pointerDown_ = false;
};

}  // namespace eng
