#include "platform/sdl/RasterBudget.h"

namespace eng {

RasterBudget::RasterBudget(Clock::duration limit, Now now) : limit_(limit), now_(std::move(now)) {}

void RasterBudget::start(bool limited) {
    limited_ = limited && limit_ > Clock::duration::zero();
    begun_ = false;
    putOff_ = 0;
    if (limited_) start_ = now_();
}

void RasterBudget::stop() {
    limited_ = false;
}

bool RasterBudget::allows() {
    const bool first = !begun_;
    begun_ = true;
    if (!limited_ || first) return true;
    if (now_() - start_ < limit_) return true;
    ++putOff_;
    return false;
}

}  // namespace eng
