#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Vec2.h"
#include "platform/core/Backend.h"
#include "platform/headless/SilentAudio.h"

namespace eng {

class ResourceStore;

// No window and no sound device: the whole game loop runs, nothing is shown. Texts are
// measured with fixed average glyph metrics so that layout still works.
class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(ResourceStore& resources, std::string language = {});

    void pollEvents(std::vector<InputEvent>&) override {}
    void render(Engine&) override {}
    Vec2 screenSize() const override { return screen_; }
    // The pixels of the window it stands for (tests of other shapes of window).
    void setScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 measureText(const TextMetricsQuery& query, std::string_view text) const override;
    std::optional<Vec2> spriteSize(std::string_view spritePath) override;
    void expectPictures(std::span<const ExpectedPicture> pictures) override {
        expectedPictures_.assign(pictures.begin(), pictures.end());
    }
    bool screenshot(const std::string& file, std::string& error) override;
    std::string systemLanguage() const override { return language_; }
    void openUrl(const std::string& url) override;
    void setClipboard(const std::string& text) override;
    bool realTime() const override { return false; }
    AudioService& audio() override { return audio_; }
    SilentAudio& silentAudio() { return audio_; }

    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    const std::string& clipboard() const { return clipboard_; }
    // The pictures the game last said it would soon draw.
    const std::vector<ExpectedPicture>& expectedPictures() const { return expectedPictures_; }

  private:
    ResourceStore& resources_;
    std::string language_;
    std::vector<std::string> openedUrls_;
    std::string clipboard_;
    std::vector<ExpectedPicture> expectedPictures_;
    Vec2 screen_ = kReferenceResolution;
    SilentAudio audio_;
    std::map<std::string, std::optional<Vec2>, std::less<>> spriteSizes_;
};

}  // namespace eng
