#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace eng {

// A loaded interstitial, rewarded or app-open ad. The game sets `events` after the load;
// the network calls them on the main loop.
class FullScreenAd {
  public:
    using RewardAction = std::function<void(const AdReward&)>;

    explicit FullScreenAd(AdFormat format) : format_(format) {}
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return format_; }
    FullScreenEvents events;

    virtual bool canShow() const = 0;
    // The reward action is used by rewarded ads only.
    virtual void show(RewardAction onReward = {}) = 0;
    virtual void destroy() = 0;
    virtual std::string responseInfo() const = 0;

  private:
    AdFormat format_;
};

}  // namespace eng
