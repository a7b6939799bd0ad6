#pragma once

#include <cstdint>

namespace eng {

// Frame time. Game time follows the time scale; unscaled time does not. A stalled frame's
// delta is capped so that one hitch does not skip a whole timer.
class Clock {
  public:
    static constexpr double kMaxDelta = 1.0 / 3.0;

    void advance(double realDelta);

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float timeScale() const { return static_cast<float>(timeScale_); }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::uint64_t frameCount() const { return frame_; }

  private:
    double time_ = 0;
    double unscaledTime_ = 0;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double timeScale_ = 1;
    std::uint64_t frame_ = 0;
};

}  // namespace eng
