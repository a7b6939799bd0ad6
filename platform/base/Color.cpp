#include "platform/base/Color.h"

#include <cmath>
#include <cstdio>

namespace eng {

std::string Color::toHex() const {
    auto byte = [](float v) {
        return static_cast<unsigned>(std::lround(std::fmax(0.0f, std::fmin(1.0f, v)) * 255.0f));
    };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

}  // namespace eng
