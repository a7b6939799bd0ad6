#pragma once

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace eng {

// The ad network of tests and scripts: nothing happens until the test says so. A load waits
// until fill() or fail() answers it (or answers at once when one was armed beforehand); a
// shown ad stays on screen until watch(), close() or failShow(), and takes the Back key
// from the game meanwhile, as a full-screen ad does.
class ScriptedAdNetwork : public AdNetwork {
  public:
    class Ad;
    class Banner;

    void attach(Engine& engine) override { engine_ = &engine; }
    void initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId) override;
    void load(AdFormat format, const std::string& unitId, LoadDone done) override;

    // Answers the oldest waiting load of the format, or arms the next one. False when it
    // only armed.
    bool fill(AdFormat format);
    bool fail(AdFormat format, const std::string& message = "No fill.");
    // An answer with neither an ad nor an error.
    bool answerEmpty(AdFormat format);
    // Forgets an answer armed for the next load.
    void disarm(AdFormat format) { armed_[slot(format)].reset(); }
    // Banner: the newest banner reports a failed load.
    bool failBanner(const std::string& message = "No fill.");

    // The ad on screen: the reward (rewarded ads) and then the closed event.
    bool watch();
    // Closed without the reward.
    bool close();
    bool failShow(const std::string& message = "Ad failed to show.");

    int pendingLoads(AdFormat format) const;
    int loadsStarted(AdFormat format) const;
    int shows(AdFormat format) const;
    int initializations() const { return initializations_; }
    int bannersCreated() const { return bannersCreated_; }
    int bannerLoads() const { return bannerLoads_; }
    int liveBanners() const;
    const std::string& lastUnitId(AdFormat format) const;
    Ad* showing() const { return showing_.get(); }

    AdReward reward{"reward", 1};

  private:
    enum class Answer { Fill, Fail, Empty };
    struct Pending {
        std::string unitId;
        LoadDone done;
    };
    struct Armed {
        Answer answer;
        std::string message;
    };
    bool answer(AdFormat format, Answer answer, const std::string& message);
    // The ad leaves the screen: the Back key is the game's again.
    std::shared_ptr<Ad> takeShowing();
    void deliver(AdFormat format, Pending pending, Answer answer, const std::string& message);
    static std::size_t slot(AdFormat f) { return static_cast<std::size_t>(f); }

    std::array<std::deque<Pending>, 4> pending_;
    std::array<std::optional<Armed>, 4> armed_;
    std::array<int, 4> loads_{};
    std::array<int, 4> shows_{};
    std::array<std::string, 4> lastUnit_;
    std::shared_ptr<Ad> showing_;
    Engine* engine_ = nullptr;
    std::vector<std::weak_ptr<Banner>> banners_;
    int initializations_ = 0;
    int bannersCreated_ = 0;
    int bannerLoads_ = 0;
    int nextAd_ = 1;

    friend class Ad;
    friend class Banner;
};

}  // namespace eng
