#pragma once

#include "platform/core/FrameDriver.h"

namespace eng {

// The browser calls a frame on each of its animation frames; the page's history (its Back
// button or gesture) arrives as the Back key.
class BrowserFrameDriver : public FrameDriver {
  public:
    void run(Frame frame, std::function<void()> done) override;
    bool paced() const override { return true; }
    bool continuesAfterScript() const override { return true; }

  private:
    static void tick(void* self);

    Frame frame_;
    std::function<void()> done_;
};

}  // namespace eng
