#include "platform/services/TextLayout.h"

#include <algorithm>

namespace eng {

std::size_t TextLayout::codePointCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void TextLayout::breakLines(std::string_view text, float maxWidth, bool wrap,
                            const WidthOf& widthOf, std::vector<std::string_view>& lines) {
    lines.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (!wrap || maxWidth <= 0 || widthOf(paragraph) <= maxWidth) {
            lines.push_back(paragraph);
        } else {
            std::size_t lineStart = 0;
            std::size_t lastSpace = std::string_view::npos;
            for (std::size_t i = 0; i <= paragraph.size(); ++i) {
                if (i < paragraph.size() && paragraph[i] != ' ') continue;
                std::string_view candidate = paragraph.substr(lineStart, i - lineStart);
                if (widthOf(candidate) > maxWidth && lastSpace != std::string_view::npos &&
                    lastSpace > lineStart) {
                    lines.push_back(paragraph.substr(lineStart, lastSpace - lineStart));
                    lineStart = lastSpace + 1;
                }
                lastSpace = i;
            }
            lines.push_back(paragraph.substr(lineStart));
        }
        if (end == text.size()) break;
        start = end + 1;
    }
}

Vec2 TextLayout::measure(const TextMetricsQuery& query, std::string_view text,
                         const WidthOf& widthOf) {
    if (text.empty()) return {0, 0};
    std::vector<std::string_view> lines;
    breakLines(text, query.maxWidth, query.wrap, widthOf, lines);
    float width = 0;
    for (auto line : lines) width = std::max(width, widthOf(line));
    return {width, lineHeight(query) * static_cast<float>(lines.size())};
}

}  // namespace eng
