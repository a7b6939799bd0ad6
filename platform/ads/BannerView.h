#pragma once

#include <functional>

#include "platform/ads/AdTypes.h"

namespace eng {

// A banner strip across the bottom of the screen, full width.
class BannerView {
  public:
    virtual ~BannerView() = default;

    std::function<void(const AdError&)> loadFailed;
    std::function<void()> fullScreenClosed;

    virtual void load() = 0;
    virtual void destroy() = 0;
    // How much of the canvas's foot the strip covers while it shows, in canvas units.
    virtual float shownHeight() const { return 0; }
};

}  // namespace eng
