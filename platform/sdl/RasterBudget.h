#pragma once

#include <chrono>
#include <functional>

namespace eng {

// How long one pass over the screen may spend rasterising pictures and text. What does not
// fit is put off: the pass is then incomplete, and the caller tries again in a later frame
// (the browser's page stays responsive while a new screen is prepared). The first
// rasterisation of a pass always fits, so every pass makes progress.
class RasterBudget {
  public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // A zero limit: no limit. `now` is the clock (tests give their own).
    explicit RasterBudget(Clock::duration limit = {}, Now now = Clock::now);

    // Begins a pass, limited unless told otherwise; stop() lifts the limit until the next.
    void start(bool limited = true);
    void stop();

    // Whether one more rasterisation fits; when it does not, the pass counts as incomplete.
    bool allows();
    // For work ahead of need: whether this pass has made and put off nothing so far, limited
    // or not.
    bool idle() const { return !begun_ && putOff_ == 0; }
    // Whether something was put off since start().
    bool incomplete() const { return putOff_ > 0; }

  private:
    Clock::duration limit_;
    Now now_;
    bool limited_ = false;
    bool begun_ = false;  // a rasterisation was allowed in this pass
    Clock::time_point start_{};
    int putOff_ = 0;
};

}  // namespace eng
