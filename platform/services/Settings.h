#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include "platform/services/JsonRecord.h"

namespace eng {

// Values the game leaves to the installation: data/settings.json holds the defaults and a
// file in the user's config folder overrides them. Only what the game reads is here.
struct Settings {
    std::string storePageUrl;
    bool startMuted = false;

    static constexpr auto jsonFields() {
        return std::make_tuple(jsonField("storePageUrl", &Settings::storePageUrl),
                               jsonField("startMuted", &Settings::startMuted));
    }

    // Applies a settings file over the current values. A missing file is no error; an
    // unreadable one is logged and ignored.
    bool applyFile(const std::filesystem::path& file);
};

}  // namespace eng
