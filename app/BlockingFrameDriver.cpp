#include "app/BlockingFrameDriver.h"

void BlockingFrameDriver::run(Frame frame, std::function<void()> done) {
    while (frame({})) {
    }
    done();
}
