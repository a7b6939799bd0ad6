#include "platform/headless/HeadlessBackend.h"

#include "platform/services/ImageFileSize.h"
#include "platform/services/LocaleName.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextLayout.h"

namespace eng {

HeadlessBackend::HeadlessBackend(ResourceStore& resources, std::string language)
    : resources_(resources),
      language_(language.empty() ? LocaleName::fromEnvironment() : language),
      audio_(resources) {}

Vec2 HeadlessBackend::measureText(const TextMetricsQuery& query, std::string_view text) const {
    // An average glyph of the body font is a little over half its size wide.
    auto width = [&](std::string_view s) {
        return static_cast<float>(TextLayout::codePointCount(s)) * query.size * 0.52f;
    };
    return TextLayout::measure(query, text, width);
}

std::optional<Vec2> HeadlessBackend::spriteSize(std::string_view spritePath) {
    if (auto it = spriteSizes_.find(spritePath); it != spriteSizes_.end()) return it->second;
    std::optional<Vec2> size;
    if (auto file = resources_.locate(spritePath, ResourceStore::Kind::Sprite)) {
        size = readImageFileSize(*file);
    }
    spriteSizes_.emplace(std::string(spritePath), size);
    return size;
}

bool HeadlessBackend::screenshot(const std::string&, std::string& error) {
    error = "screenshots need a window; run without --headless";
    return false;
}

void HeadlessBackend::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    Log::info("open url: " + url);
}

void HeadlessBackend::setClipboard(const std::string& text) {
    clipboard_ = text;
    Log::info("clipboard: " + text);
}

}  // namespace eng
