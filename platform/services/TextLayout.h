#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/base/TextMetricsQuery.h"
#include "platform/base/Vec2.h"

namespace eng {

// Line breaking shared by every backend: explicit line feeds, then word wrap at spaces
// when a line would be wider than the box. A word wider than the box stays whole.
class TextLayout {
  public:
    using WidthOf = std::function<float(std::string_view)>;
    static constexpr float kLineHeight = 1.25f;  // times the font size

    static std::size_t codePointCount(std::string_view text);
    static void breakLines(std::string_view text, float maxWidth, bool wrap, const WidthOf& widthOf,
                           std::vector<std::string_view>& lines);
    static Vec2 measure(const TextMetricsQuery& query, std::string_view text,
                        const WidthOf& widthOf);
    static float lineHeight(const TextMetricsQuery& query) {
        return query.size * kLineHeight * query.lineSpacing;
    }
};

}  // namespace eng
