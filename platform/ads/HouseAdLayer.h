#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Vec2.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {

class FullScreenAd;
class HouseAdNetwork;
class Text;
class Button;

// The house ads on screen: the banner strip at the bottom and one full-screen card at a
// time, which takes every press and the Back key until it closes. Lives on a kept root with its own
// canvas.
class HouseAdLayer : public Component {
  public:
    static constexpr int kSortOrder = 100;  // over every scene's canvas
    // Room for a tip on two lines of small text (36) and a margin above and below.
    static constexpr float kBannerHeight = 120;
    static constexpr float kTipSize = 36;
    static constexpr float kTipMargin = 12;
    // The box a tip is set in, in canvas units.
    static Vec2 tipBox();

    HouseAdNetwork* network = nullptr;

    void onUpdate() override;
    void onDestroy() override;

    void showBanner();
    void hideBanner();
    float bannerHeight() const { return banner_ ? kBannerHeight : 0; }
    // The card of a shown ad; `onReward` is called when a rewarded countdown ends.
    void showCard(std::shared_ptr<FullScreenAd> ad, std::function<void()> onReward);
    bool cardShown() const { return static_cast<bool>(card_); }
    // Closes the card as the close button does (rewarded: forfeits the reward).
    void closeCard();

    struct Line {
        std::string kind, title, text;
    };
    // The lines of one kind in the house-ad table's text ("kind;title;text" lines).
    static std::vector<Line> linesOf(const std::string& table, const std::string& kind);

  private:
    std::vector<Line> lines(const std::string& kind);
    std::string word(const std::string& key, const std::string& fallback);
    void nextTip();
    void updateCard();
    // Back on a card does what its close button does, when that is enabled: a rewarded card
    // never gives up a reward being earned.
    void backOnCard();
    void finishCard(bool rewarded);
    static std::string withNumber(std::string pattern, int n);

    Handle<Node> banner_;
    Handle<Node> card_;
    Handle<Text> countdown_;
    Handle<Button> close_;
    std::shared_ptr<FullScreenAd> ad_;
    std::function<void()> onReward_;
    double cardTime_ = 0;
    double tipTime_ = 0;
    int tip_ = 0;
    bool rewardGiven_ = false;
};

}  // namespace eng
