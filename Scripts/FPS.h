#pragma once

#include <string>

#include "platform/base/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

// The frame-rate overlay: the smoothed frame time and rate in the top-left corner. Off by
// default; a setting turns it on and F3 switches it. One instance lives for the whole run.
class FPS : public eng::Component {
  public:
    // Light text on its own dark plate reads over the dark menu and the white cards alike.
    static constexpr eng::Color kTexto{0xF7 / 255.0f, 0xF6 / 255.0f, 0xE1 / 255.0f, 1};
    static constexpr eng::Color kPlaca{0x0B / 255.0f, 0x13 / 255.0f, 0x26 / 255.0f, 0.9f};

    float deltaTime = 0;
    bool visible = false;

    void onWake() override;
    void onUpdate() override;

    // "16.7 ms (60 fps)"
    static std::string Texto(float deltaTime);
    // The label's font size and height for a screen `height` pixels high.
    static int Tamano(int height) { return (height * 2) / 100; }

  private:
    static eng::Handle<FPS> fps;
};
