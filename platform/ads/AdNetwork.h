#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

namespace eng {

class Engine;

// The ad network as the game sees it. Every completion and event is called on the main
// loop; a backend that answers on another thread hands its answers over first.
class AdNetwork {
  public:
    using LoadDone = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;
    using AppStateListener = std::function<void(AppState)>;

    virtual ~AdNetwork() = default;

    // Joins the engine that shows the ads, so that an ad on screen can take its input.
    virtual void attach(Engine&) {}
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId) = 0;
    // Banner is not a full-screen format; asking for it answers with an error.
    virtual void load(AdFormat format, const std::string& unitId, LoadDone done) = 0;

    // The game going to the background or coming back, reported to every listener.
    int addAppStateListener(AppStateListener listener);
    void removeAppStateListener(int id);
    void notifyAppState(AppState state);

  private:
    struct Listener {
        int id;
        AppStateListener call;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace eng
