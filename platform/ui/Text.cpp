#include "platform/ui/Text.h"

#include "platform/core/Backend.h"
#include "platform/core/Engine.h"

namespace eng {

std::function<void(Text&)> Text::appearHook;

void Text::onEnable() {
    if (appearHook) appearHook(*this);
}

Vec2 Text::preferredSize(float width) const {
    TextMetricsQuery q{font, fontSize, lineSpacing, wrap, width};
    return engine().backend().measureText(q, text);
}

float Text::fittedFontSize(Vec2 box) const {
    if (!bestFit || text.empty()) return fontSize;
    float size = fontSize;
    while (size > minFontSize) {
        TextMetricsQuery q{font, size, lineSpacing, wrap, box.x};
        Vec2 m = engine().backend().measureText(q, text);
        if (m.x <= box.x + 0.5f && m.y <= box.y + 0.5f) break;
        size -= 2;
    }
    return size < minFontSize ? minFontSize : size;
}

void Text::setFirstUnder(Node* node, const std::string& value) {
    if (!node) return;
    if (auto* text = node->getComponentInChildren<Text>(true)) text->text = value;
}

}  // namespace eng
