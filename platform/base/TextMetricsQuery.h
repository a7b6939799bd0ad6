#pragma once

#include <string>

namespace eng {

// How text is set, as far as measuring it is concerned.
struct TextMetricsQuery {
    std::string font;  // "title" or "body"
    float size = 40;
    float lineSpacing = 1;
    bool wrap = true;
    float maxWidth = 0;  // used when wrapping
};

}  // namespace eng
