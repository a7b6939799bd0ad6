#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vec2.h"
#include "platform/core/InputEvent.h"
#include "platform/core/ReferenceResolution.h"

namespace eng {

// Per-frame key state that components poll (the Back key, single keys), the pointer's last
// known position, and where each canvas lies on the screen: input positions are in the units
// of the reference canvas, and every canvas is letterboxed onto the same screen. A key a
// screen takes is not seen again by focus navigation.
class Input {
  public:
    void beginFrame(const std::vector<InputEvent>& events);
    // The screen's size in pixels (the reference canvas itself when there is no window).
    void setScreen(Vec2 pixels) { screen_ = pixels; }

    // An input position in the units of a canvas of `resolution`, and back.
    Vec2 toCanvas(Vec2 position, Vec2 resolution) const;
    Vec2 fromCanvas(Vec2 point, Vec2 resolution) const;

    // The Back key went down this frame and no full-screen layer holds it.
    bool backPressed() const { return back_ && !backHeld_; }
    // A full-screen layer (an ad card) that takes the Back key from every screen beneath;
    // it applies from the next frame, so a whole frame agrees on who owns the key.
    void holdBack(bool held) { holdRequested_ = held; }
    // The Back key of this frame for the layer that holds it.
    bool heldBackPressed() const { return back_ && backHeld_; }
    bool keyPressed(std::string_view name) const;
    // True once for a key pressed this frame and not yet taken; takes it.
    bool takeKey(std::string_view name);
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return pointerDown_; }

  private:
    bool back_ = false;
    bool backHeld_ = false;
    bool holdRequested_ = false;
    struct Key {
        std::string name;
        bool taken = false;
    };
    std::vector<Key> keys_;
    Vec2 pointer_;
    bool pointerDown_ = false;
    Vec2 screen_ = kReferenceResolution;
};

}  // namespace eng
