#include "platform/ads/HouseAdLayer.h"

#include <cmath>

#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/ReferenceResolution.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

constexpr double kTipSeconds = 8;
constexpr Color kInk = Color::literal("#1B2A49");  // the card's and the strip's text

Node* panel(Engine& e, const char* name, Node* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            Color color, float radius) {
    Node* n = e.createNode(name, parent);
    n->rect.anchorMin = n->rect.anchorMax = anchor;
    n->rect.pivot = anchor;
    n->rect.anchoredPosition = pos;
    n->rect.sizeDelta = size;
    auto* img = n->addComponent<Image>();
    img->color = color;
    img->cornerRadius = radius;
    return n;
}

Text* label(Engine& e, const char* name, Node* parent, Vec2 pos, Vec2 size,
            const std::string& value, float fontSize, Color color, const char* font) {
    Node* n = e.createNode(name, parent);
    n->rect.anchorMin = n->rect.anchorMax = n->rect.pivot = {0.5f, 0};
    n->rect.anchoredPosition = pos;
    n->rect.sizeDelta = size;
    auto* t = n->addComponent<Text>();
    t->text = value;
    t->fontSize = fontSize;
    t->color = color;
    t->font = font;
    return t;
}

}  // namespace

std::vector<HouseAdLayer::Line> HouseAdLayer::lines(const std::string& kind) {
    std::string path = "Varios/TxtVarios" + network->language() + "/txtAnunciosCasa";
    const std::string* text = engine().resources().text(path);
    return text ? linesOf(*text, kind) : std::vector<Line>();
}

std::vector<HouseAdLayer::Line> HouseAdLayer::linesOf(const std::string& table,
                                                      const std::string& kind) {
    std::vector<Line> out;
    for (const auto& line : TextTable::lines(table)) {
        auto f = TextTable::fields(line);
        if (f.size() >= 3 && TextTable::trim(f[0]) == kind) {
            out.push_back({kind, TextTable::trim(f[1]), TextTable::trim(f[2])});
        }
    }
    return out;
}

std::string HouseAdLayer::word(const std::string& key, const std::string& fallback) {
    for (const auto& l : lines("ui")) {
        if (l.title == key) return l.text;
    }
    return fallback;
}

std::string HouseAdLayer::withNumber(std::string pattern, int n) {
    if (auto at = pattern.find("{0}"); at != std::string::npos) {
        pattern.replace(at, 3, std::to_string(n));
    }
    return pattern;
}

void HouseAdLayer::onUpdate() {
    if (network) network->tick(engine().clock().unscaledDeltaTime());
    if (banner_) {
        tipTime_ += engine().clock().unscaledDeltaTime();
        if (tipTime_ >= kTipSeconds) nextTip();
    }
    if (card_) {
        backOnCard();
        if (card_) updateCard();
    }
}

void HouseAdLayer::onDestroy() {
    engine().holdBack(false);
}

void HouseAdLayer::backOnCard() {
    if (!engine().input().heldBackPressed() || ad_->format() == AdFormat::Rewarded) return;
    if (Button* b = close_.get(); b && b->interactable) closeCard();
}

Vec2 HouseAdLayer::tipBox() {
    return {kReferenceResolution.x - 60, kBannerHeight - 2 * kTipMargin};
}

void HouseAdLayer::showBanner() {
    hideBanner();
    Engine& e = engine();
    // As wide as the layer's canvas, which has the reference resolution.
    const float width = kReferenceResolution.x;
    Node* strip = panel(e, "BannerCasa", &node(), {0.5f, 1}, {0, 0}, {width, kBannerHeight},
                        Color::literal("#F7F6E1"), 0);
    // A strip only: presses reach the screen beneath.
    strip->getComponent<Image>()->raycastTarget = false;
    label(e, "txtBannerCasa", strip, {0, kTipMargin}, tipBox(), "", kTipSize, kInk, "body")->wrap =
        true;
    banner_ = strip->handle();
    tip_ = -1;
    nextTip();
}

void HouseAdLayer::nextTip() {
    tipTime_ = 0;
    Node* strip = banner_.get();
    if (!strip) return;
    auto tips = lines("tip");
    if (tips.empty()) return;
    tip_ = (tip_ + 1) % static_cast<int>(tips.size());
    if (auto* t = strip->getComponentInChildren<Text>(true)) t->text = tips[tip_].text;
}

void HouseAdLayer::hideBanner() {
    if (Node* n = banner_.get()) engine().destroy(*n);
    banner_.reset();
}

void HouseAdLayer::showCard(std::shared_ptr<FullScreenAd> ad, std::function<void()> onReward) {
    Engine& e = engine();
    ad_ = std::move(ad);
    onReward_ = std::move(onReward);
    cardTime_ = 0;
    rewardGiven_ = false;
    AdFormat format = ad_->format();
    Node* back = panel(e, "AnuncioCasa", &node(), {0.5f, 0.5f}, {0, 0}, {0, 0},
                       Color::literal("#0B1326E6"), 0);
    back->rect.anchorMin = {0, 0};
    back->rect.anchorMax = {1, 1};
    card_ = back->handle();
    e.holdBack(true);
    Node* card =
        panel(e, "Tarjeta", back, {0.5f, 0.5f}, {0, 0}, {960, 1240}, Color::literal("#FFFFFF"), 40);
    auto pool = lines(format == AdFormat::Interstitial ? "fact" : "tip");
    const char* greeting = network->options().firstVisit ? "bienvenidaNueva" : "bienvenida";
    Line shown{"", word(greeting, "Probeta"), ""};
    if (!pool.empty()) {
        shown = pool[static_cast<std::size_t>(e.random().range(0, static_cast<int>(pool.size())))];
        if (format == AdFormat::AppOpen) shown.title = word(greeting, shown.title);
    }
    label(e, "txtAnuncio", card, {0, 48}, {880, 50}, word("anuncio", "Probeta"), 36,
          Color::literal("#5B7A99"), "body");
    Node* pic = e.createNode("imgAnuncio", card);
    pic->rect.anchorMin = pic->rect.anchorMax = pic->rect.pivot = {0.5f, 0};
    pic->rect.anchoredPosition = {0, 130};
    pic->rect.sizeDelta = {320, 320};
    auto* img = pic->addComponent<Image>();
    img->sprite = format == AdFormat::Interstitial ? "img/imgCristaleria" : "img/imgBombilla";
    img->preserveAspect = true;
    img->raycastTarget = false;
    label(e, "txtTituloAnuncio", card, {0, 480}, {880, 90}, shown.title, 64, kInk, "title");
    label(e, "txtCuerpoAnuncio", card, {0, 590}, {840, 300}, shown.text, 44, kInk, "body");
    countdown_ = label(e, "txtCuentaAtras", card, {0, 900}, {880, 60}, "", 40, kInk, "title")
                     ->handleAs<Text>();
    Node* closeNode = panel(e, "cmdCerrarAnuncio", card, {0.5f, 0}, {0, 1000}, {720, 140},
                            Color::literal("#E3E9F2"), 40);
    closeNode->rect.pivot = {0.5f, 0};
    label(e, "txtCerrarAnuncio", closeNode, {0, 40}, {700, 60}, word("cerrar", "Cerrar"), 44, kInk,
          "title");
    auto* button = closeNode->addComponent<Button>();
    button->addListener(*this, [this] { closeCard(); });
    // Return closes the card as a tap would (once it may be closed), but never gives up a
    // reward being earned.
    button->principal = ad_->format() != AdFormat::Rewarded;
    close_ = button->handleAs<Button>();
    if (ad_->events.opened) ad_->events.opened();
    if (ad_->events.impression) ad_->events.impression();
    updateCard();
}

void HouseAdLayer::updateCard() {
    cardTime_ += engine().clock().unscaledDeltaTime();
    const auto& opt = network->options();
    Text* count = countdown_.get();
    AdFormat format = ad_->format();
    if (format == AdFormat::Rewarded) {
        double left = opt.rewardSeconds - cardTime_;
        if (left <= 0) return finishCard(true);
        if (count)
            count->text = withNumber(word("recompensa", "{0}"), static_cast<int>(std::ceil(left)));
    } else if (format == AdFormat::Interstitial) {
        double left = opt.interstitialCloseSeconds - cardTime_;
        if (Button* b = close_.get()) b->interactable = left <= 0;
        if (count)
            count->text =
                left > 0 ? withNumber(word("cerrarEn", "{0}"), static_cast<int>(std::ceil(left)))
                         : "";
    }
}

void HouseAdLayer::closeCard() {
    if (!card_) return;
    finishCard(false);
}

void HouseAdLayer::finishCard(bool rewarded) {
    std::shared_ptr<FullScreenAd> ad = std::move(ad_);
    std::function<void()> reward = std::move(onReward_);
    if (Node* n = card_.get()) engine().destroy(*n);
    card_.reset();
    engine().holdBack(false);
    if (rewarded && reward) reward();
    if (ad && ad->events.closed) ad->events.closed();
}

}  // namespace eng
