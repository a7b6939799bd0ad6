#include "app/AdBackendFactory.h"

#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"

namespace {

// The first malformed identifier, or nothing.
const std::string* malformedUnit(const eng::Settings& s) {
    for (const std::string* id :
         {&s.adUnitBanner, &s.adUnitInterstitial, &s.adUnitRewarded, &s.adUnitAppOpen}) {
        if (!eng::validAdUnitId(*id)) return id;
    }
    return nullptr;
}

std::unique_ptr<eng::AdNetwork> house(const eng::Settings& s, std::uint64_t seed,
                                      const AdLanguage& language) {
    eng::HouseAdNetwork::Options o;
    o.latencySeconds = s.adLatencySeconds;
    o.fillRate = s.adFillRate;
    o.failRate = s.adFailRate;
    o.seed = seed;
    o.language = language;
    return std::make_unique<eng::HouseAdNetwork>(std::move(o));
}

}  // namespace

std::unique_ptr<eng::AdNetwork> makeAdNetwork(const std::string& flag, const eng::Settings& s,
                                              std::uint64_t seed, const AdLanguage& language) {
    const std::string& name = flag.empty() ? s.adBackend : flag;
    if (name == "none") return nullptr;
    if (name != "house" && name != "scripted") {
        eng::Log::error("settings: unknown ad backend \"" + name + "\"; using the house ads");
        return house(s, seed, language);
    }
    if (const std::string* bad = malformedUnit(s)) {
        eng::Log::error("settings: malformed ad unit identifier \"" + *bad +
                        "\"; using the house ads");
        return house(s, seed, language);
    }
    if (name == "scripted") return std::make_unique<eng::ScriptedAdNetwork>();
    return house(s, seed, language);
}
