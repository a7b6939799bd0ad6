#include "platform/services/Clock.h"

#include <algorithm>

namespace eng {

void Clock::advance(double realDelta) {
    unscaledDelta_ = std::clamp(realDelta, 0.0, kMaxDelta);
    delta_ = unscaledDelta_ * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
    ++frame_;
}

}  // namespace eng
