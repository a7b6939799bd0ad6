#include "platform/ads/AdTypes.h"

#include <array>

namespace eng {

namespace {
constexpr std::array<const char*, 4> kFormatNames = {"banner", "interstitial", "rewarded",
                                                     "appopen"};
}

const char* adFormatName(AdFormat format) {
    return kFormatNames[static_cast<std::size_t>(format)];
}

std::optional<AdFormat> parseAdFormat(std::string_view name) {
    for (std::size_t i = 0; i < kFormatNames.size(); ++i) {
        if (name == kFormatNames[i]) return static_cast<AdFormat>(i);
    }
    return std::nullopt;
}

std::string AdError::text() const {
    return "Code: " + std::to_string(code) + ", Message: " + message;
}

const char* appStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

bool validAdUnitId(std::string_view id) {
    if (id.empty() || id.size() > 100) return false;
    for (char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.' || c == '/' || c == '~' || c == ':';
        if (!ok) return false;
    }
    return true;
}

}  // namespace eng
