#pragma once

#include "platform/core/FrameDriver.h"

// The desktop's loop: frames one after the other until the game quits.
class BlockingFrameDriver : public eng::FrameDriver {
  public:
    void run(Frame frame, std::function<void()> done) override;
    bool paced() const override { return false; }
    bool continuesAfterScript() const override { return false; }
};
