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
    if (!limited_) return true;
    if (!begun_) {
        begun_ = true;
        return true;
    }
    if (now_() - start_ < limit_) return true;
    ++putOff_;
    return false;
}

}  // namespace eng
