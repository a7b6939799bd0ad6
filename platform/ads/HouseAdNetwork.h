#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Handle.h"
#include "platform/services/Random.h"

namespace eng {

class Engine;
class HouseAdLayer;

// The publisher's own ads, offline: loads answer after a latency with a fill and failure
// rate (settings); the ads themselves are cards drawn by HouseAdLayer over the game.
class HouseAdNetwork : public AdNetwork {
  public:
    struct Options {
        double latencySeconds = 0.5;
        double fillRate = 1;
        double failRate = 0;
        double rewardSeconds = 10;
        double interstitialCloseSeconds = 3;
        std::uint64_t seed = 1;
        // The profile's language name ("Spanish", "English", "Portugues") for the cards.
        std::function<std::string()> language;
        // No profile was kept when the game started: the app-open card welcomes a newcomer.
        bool firstVisit = false;
    };
    class Ad;
    class Banner;

    explicit HouseAdNetwork(Options options);

    // Puts the card layer into the engine (a kept root, drawn over every scene).
    void attach(Engine& engine) override;

    void initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId) override;
    void load(AdFormat format, const std::string& unitId, LoadDone done) override;

    // Called by the layer every frame with the real time that passed.
    void tick(double seconds);
    const Options& options() const { return options_; }
    void setFirstVisit(bool first) { options_.firstVisit = first; }
    std::string language() const;

  private:
    struct Pending {
        double due;
        AdFormat format;
        LoadDone done;
        std::weak_ptr<Banner> banner;
        std::function<void()> init;
    };
    void after(Pending p);
    void answer(Pending& p);

    Options options_;
    Random random_;
    Handle<HouseAdLayer> layer_;
    std::vector<Pending> pending_;
    double now_ = 0;
    int serial_ = 1;

    friend class Ad;
    friend class Banner;
};

}  // namespace eng
