#include "platform/web/BrowserFrameDriver.h"

#include <emscripten.h>

namespace {

int backPresses = 0;     // since the last frame
double frameMillis = 0;  // the time frames take, averaged over the last second or so

}  // namespace

// Called by the page when the browser goes back in its history.
extern "C" EMSCRIPTEN_KEEPALIVE void probetaBack() {
    ++backPresses;
}
// For the page and its tests: what a frame costs in this browser.
extern "C" EMSCRIPTEN_KEEPALIVE double probetaFrameMillis() {
    return frameMillis;
}

namespace eng {

void BrowserFrameDriver::run(Frame frame, std::function<void()> done) {
    frame_ = std::move(frame);
    done_ = std::move(done);
    // 0 frames per second: the browser's own pace. The call returns; the loop goes on.
    emscripten_set_main_loop_arg(&BrowserFrameDriver::tick, this, 0, 0);
}

void BrowserFrameDriver::tick(void* self) {
    auto& driver = *static_cast<BrowserFrameDriver*>(self);
    std::vector<InputEvent> events;
    for (; backPresses > 0; --backPresses) {
        InputEvent back;
        back.kind = InputEvent::Kind::Back;
        events.push_back(back);
    }
    const double start = emscripten_get_now();
    const bool goOn = driver.frame_(std::move(events));
    frameMillis += (emscripten_get_now() - start - frameMillis) / 60;
    if (goOn) return;
    emscripten_cancel_main_loop();
    // `done` may end the session that owns this driver.
    auto done = std::move(driver.done_);
    done();
}

}  // namespace eng
