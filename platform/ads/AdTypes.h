#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// "banner", "interstitial", "rewarded", "appopen"; nothing for another word.
const char* adFormatName(AdFormat format);
std::optional<AdFormat> parseAdFormat(std::string_view name);

// Why a load or a show did not work. Logged through text().
struct AdError {
    int code = 0;
    std::string message;
    std::string text() const;
};

// What a watched rewarded ad pays.
struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AppState { Background, Foreground };
const char* appStateName(AppState state);

// The events of a full-screen ad; any may be left empty.
struct FullScreenEvents {
    std::function<void(std::int64_t amount, const std::string& currency)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failed;
};

// An ad unit identifier: letters, digits and "-_./~:", 1 to 100 of them.
bool validAdUnitId(std::string_view id);

}  // namespace eng
