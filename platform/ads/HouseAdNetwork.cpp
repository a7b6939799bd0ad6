#include "platform/ads/HouseAdNetwork.h"

#include <algorithm>

#include "platform/ads/HouseAdLayer.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Canvas.h"

namespace eng {

class HouseAdNetwork::Ad : public FullScreenAd {
  public:
    Ad(HouseAdNetwork& network, AdFormat format, int serial)
        : FullScreenAd(format), network_(network), serial_(serial) {}

    bool canShow() const override { return !shown_ && !destroyed_ && network_.layer_; }
    void show(RewardAction onReward) override {
        HouseAdLayer* layer = network_.layer_.get();
        if (!canShow() || !layer || layer->cardShown()) {
            if (events.failed) events.failed({1, "The house ad cannot be shown now."});
            return;
        }
        shown_ = true;
        std::function<void()> reward;
        if (onReward) {
            reward = [onReward, format = format()] {
                if (format == AdFormat::Rewarded) onReward({"Corazones", 3});
            };
        }
        layer->showCard(self_.lock(), std::move(reward));
    }
    // A shown card stays until it closes; only a waiting ad is dropped at once.
    void destroy() override { destroyed_ = true; }
    std::string responseInfo() const override {
        return std::string("house ") + adFormatName(format()) + " #" + std::to_string(serial_);
    }

    std::weak_ptr<FullScreenAd> self_;

  private:
    HouseAdNetwork& network_;
    int serial_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class HouseAdNetwork::Banner : public BannerView {
  public:
    explicit Banner(HouseAdNetwork& network) : network_(network) {}
    void load() override {
        network_.after(
            {network_.now_ + network_.options_.latencySeconds, AdFormat::Banner, {}, self_, {}});
    }
    void destroy() override {
        destroyed_ = true;
        if (HouseAdLayer* layer = network_.layer_.get()) layer->hideBanner();
    }
    float shownHeight() const override {
        HouseAdLayer* layer = network_.layer_.get();
        return layer && !destroyed_ ? layer->bannerHeight() : 0;
    }
    bool destroyed() const { return destroyed_; }
    std::weak_ptr<Banner> self_;

  private:
    HouseAdNetwork& network_;
    bool destroyed_ = false;
};

HouseAdNetwork::HouseAdNetwork(Options options)
    : options_(std::move(options)), random_(options_.seed) {}

void HouseAdNetwork::attach(Engine& engine) {
    Node* root = engine.createNode("AnunciosCasa");
    root->addComponent<Canvas>()->sortOrder = HouseAdLayer::kSortOrder;
    auto* layer = root->addComponent<HouseAdLayer>();
    layer->network = this;
    engine.keep(*root);
    layer_ = layer->handleAs<HouseAdLayer>();
}

std::string HouseAdNetwork::language() const {
    return options_.language ? options_.language() : std::string("Spanish");
}

void HouseAdNetwork::initialize(std::function<void()> done) {
    after({now_ + options_.latencySeconds, AdFormat::Banner, {}, {}, std::move(done)});
}

std::shared_ptr<BannerView> HouseAdNetwork::createBanner(const std::string&) {
    auto banner = std::make_shared<Banner>(*this);
    banner->self_ = banner;
    return banner;
}

void HouseAdNetwork::load(AdFormat format, const std::string&, LoadDone done) {
    after({now_ + options_.latencySeconds, format, std::move(done), {}, {}});
}

void HouseAdNetwork::after(Pending p) {
    pending_.push_back(std::move(p));
}

void HouseAdNetwork::tick(double seconds) {
    now_ += seconds;
    // Answers may load again: those wait for a later tick.
    std::vector<Pending> due;
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [&](const Pending& p) { return p.due > now_; });
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    for (auto& p : due) answer(p);
}

void HouseAdNetwork::answer(Pending& p) {
    if (p.init) return p.init();
    bool failed = random_.value() < options_.failRate;
    bool filled = !failed && random_.value() < options_.fillRate;
    AdError error{failed ? 0 : 3, failed ? "Internal error." : "No fill."};
    if (p.format == AdFormat::Banner) {
        auto banner = p.banner.lock();
        if (!banner || banner->destroyed()) return;
        if (filled) {
            if (HouseAdLayer* layer = layer_.get()) layer->showBanner();
        } else if (banner->loadFailed) {
            banner->loadFailed(error);
        }
        return;
    }
    if (!p.done) return;
    if (!filled) return p.done(nullptr, error);
    auto ad = std::make_shared<Ad>(*this, p.format, serial_++);
    ad->self_ = ad;
    p.done(ad, std::nullopt);
}

}  // namespace eng
