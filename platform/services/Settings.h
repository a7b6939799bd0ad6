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
    std::string adUnitBanner;
    std::string adUnitInterstitial;
    std::string adUnitRewarded;
    std::string adUnitAppOpen;
    std::string storePageUrl;
    std::string probeUrl;
    float probeTimeLimitSeconds = 10;  // a probe that never answers counts as a failure
    std::string reportEndpoint;
    float reportLimitSeconds = 15;  // a report's whole time: the loading overlay never outlasts it
    int httpBodyLimitBytes = 64 * 1024;  // an answer's body past it fails the request
    bool startMuted = false;
    float adLatencySeconds = 0.5f;
    float adFillRate = 1;
    float adFailRate = 0;
    bool consentRequired = true;
    bool showFrameRate = false;
    std::string consentStatus;  // empty: decided; else forces a status (testing)
    std::string adBackend = "house";

    template <class C = Settings>
    static constexpr auto jsonFields() {
        return std::make_tuple(
            jsonField("adUnitBanner", &C::adUnitBanner),
            jsonField("adUnitInterstitial", &C::adUnitInterstitial),
            jsonField("adUnitRewarded", &C::adUnitRewarded),
            jsonField("adUnitAppOpen", &C::adUnitAppOpen),
            jsonField("storePageUrl", &C::storePageUrl), jsonField("probeUrl", &C::probeUrl),
            jsonField("probeTimeLimitSeconds", &C::probeTimeLimitSeconds),
            jsonField("reportEndpoint", &C::reportEndpoint),
            jsonField("reportLimitSeconds", &C::reportLimitSeconds),
            jsonField("httpBodyLimitBytes", &C::httpBodyLimitBytes),
            jsonField("startMuted", &C::startMuted),
            jsonField("adLatencySeconds", &C::adLatencySeconds),
            jsonField("adFillRate", &C::adFillRate), jsonField("adFailRate", &C::adFailRate),
            jsonField("consentRequired", &C::consentRequired),
            jsonField("consentStatus", &C::consentStatus),
            jsonField("showFrameRate", &C::showFrameRate), jsonField("adBackend", &C::adBackend));
    }

    // Applies a settings file over the current values. A missing file is no error; an
    // unreadable one is logged and ignored.
    bool applyFile(const std::filesystem::path& file);
};

}  // namespace eng
