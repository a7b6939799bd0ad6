#include "platform/ads/ScriptedAdNetwork.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace eng {

class ScriptedAdNetwork::Ad : public FullScreenAd {
  public:
    Ad(ScriptedAdNetwork& network, AdFormat format, int serial)
        : FullScreenAd(format), network_(network), serial_(serial) {}

    bool canShow() const override { return !shown_ && !destroyed_; }
    void show(RewardAction onReward) override {
        if (!canShow()) {
            if (events.failed) events.failed({3, "The ad was already shown or released."});
            return;
        }
        shown_ = true;
        onReward_ = std::move(onReward);
        network_.shows_[slot(format())] += 1;
        network_.showing_ = std::static_pointer_cast<Ad>(self_.lock());
        if (network_.engine_) network_.engine_->holdBack(true);
        if (events.opened) events.opened();
        if (events.impression) events.impression();
    }
    void destroy() override { destroyed_ = true; }
    std::string responseInfo() const override {
        return std::string("scripted ") + adFormatName(format()) + " #" + std::to_string(serial_);
    }
    bool destroyed() const { return destroyed_; }

    std::weak_ptr<FullScreenAd> self_;
    RewardAction onReward_;

  private:
    ScriptedAdNetwork& network_;
    int serial_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class ScriptedAdNetwork::Banner : public BannerView {
  public:
    explicit Banner(ScriptedAdNetwork& network) : network_(network) {}
    void load() override { network_.bannerLoads_ += 1; }
    void destroy() override { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }

  private:
    ScriptedAdNetwork& network_;
    bool destroyed_ = false;
};

void ScriptedAdNetwork::initialize(std::function<void()> done) {
    initializations_ += 1;
    if (done) done();
}

std::shared_ptr<BannerView> ScriptedAdNetwork::createBanner(const std::string& unitId) {
    bannersCreated_ += 1;
    lastUnit_[slot(AdFormat::Banner)] = unitId;
    auto banner = std::make_shared<Banner>(*this);
    banners_.push_back(banner);
    return banner;
}

void ScriptedAdNetwork::load(AdFormat format, const std::string& unitId, LoadDone done) {
    loads_[slot(format)] += 1;
    lastUnit_[slot(format)] = unitId;
    Pending pending{unitId, std::move(done)};
    if (format == AdFormat::Banner) {
        deliver(format, std::move(pending), Answer::Fail, "Banners are not loaded this way.");
        return;
    }
    if (auto& armed = armed_[slot(format)]) {
        Armed a = *armed;
        armed.reset();
        deliver(format, std::move(pending), a.answer, a.message);
        return;
    }
    pending_[slot(format)].push_back(std::move(pending));
}

bool ScriptedAdNetwork::answer(AdFormat format, Answer answer, const std::string& message) {
    auto& queue = pending_[slot(format)];
    if (queue.empty()) {
        armed_[slot(format)] = Armed{answer, message};
        return false;
    }
    Pending p = std::move(queue.front());
    queue.pop_front();
    deliver(format, std::move(p), answer, message);
    return true;
}

void ScriptedAdNetwork::deliver(AdFormat format, Pending pending, Answer answer,
                                const std::string& message) {
    if (!pending.done) return;
    switch (answer) {
        case Answer::Fill: {
            auto ad = std::make_shared<Ad>(*this, format, nextAd_++);
            ad->self_ = ad;
            pending.done(ad, std::nullopt);
            break;
        }
        case Answer::Fail:
            pending.done(nullptr, AdError{3, message});
            break;
        case Answer::Empty:
            pending.done(nullptr, std::nullopt);
            break;
    }
}

bool ScriptedAdNetwork::fill(AdFormat format) {
    return answer(format, Answer::Fill, {});
}
bool ScriptedAdNetwork::fail(AdFormat format, const std::string& message) {
    return answer(format, Answer::Fail, message);
}
bool ScriptedAdNetwork::answerEmpty(AdFormat format) {
    return answer(format, Answer::Empty, {});
}

bool ScriptedAdNetwork::failBanner(const std::string& message) {
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        if (auto b = it->lock(); b && !b->destroyed()) {
            if (b->loadFailed) b->loadFailed(AdError{3, message});
            return true;
        }
    }
    return false;
}

std::shared_ptr<ScriptedAdNetwork::Ad> ScriptedAdNetwork::takeShowing() {
    std::shared_ptr<Ad> ad = std::move(showing_);
    showing_.reset();
    if (ad && engine_) engine_->holdBack(false);
    return ad;
}

bool ScriptedAdNetwork::watch() {
    std::shared_ptr<Ad> ad = takeShowing();
    if (!ad) return false;
    if (ad->format() == AdFormat::Rewarded && ad->onReward_) ad->onReward_(reward);
    if (ad->events.closed) ad->events.closed();
    return true;
}

bool ScriptedAdNetwork::close() {
    std::shared_ptr<Ad> ad = takeShowing();
    if (!ad) return false;
    if (ad->events.closed) ad->events.closed();
    return true;
}

bool ScriptedAdNetwork::failShow(const std::string& message) {
    std::shared_ptr<Ad> ad = takeShowing();
    if (!ad) return false;
    if (ad->events.failed) ad->events.failed(AdError{4, message});
    return true;
}

int ScriptedAdNetwork::pendingLoads(AdFormat format) const {
    return static_cast<int>(pending_[slot(format)].size());
}
int ScriptedAdNetwork::loadsStarted(AdFormat format) const {
    return loads_[slot(format)];
}
int ScriptedAdNetwork::shows(AdFormat format) const {
    return shows_[slot(format)];
}
int ScriptedAdNetwork::liveBanners() const {
    return static_cast<int>(std::count_if(banners_.begin(), banners_.end(), [](const auto& w) {
        auto b = w.lock();
        return b && !b->destroyed();
    }));
}
const std::string& ScriptedAdNetwork::lastUnitId(AdFormat format) const {
    return lastUnit_[slot(format)];
}

}  // namespace eng
