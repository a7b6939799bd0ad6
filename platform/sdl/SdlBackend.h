#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/sdl/RasterBudget.h"
#include "platform/services/JobRunner.h"
#include "platform/services/WorkerThread.h"

namespace eng {

class ResourceStore;
class SdlRenderer;
class SdlSpriteCache;
class SdlTextCache;
class SdlWindow;
class SdlInput;
class SdlAudio;

// The desktop front end: a resizable portrait window showing the canvas letterboxed, the
// widgets drawn with SDL2 (images, SVG rasterised at the drawn size, text with the shipped
// fonts), mouse and touch as one pointer, keys, focus, sound through SDL's audio device (or silence
// when there is no device), clipboard, URLs and the system locale.
class SdlBackend : public Backend {
  public:
    struct Options {
        int windowWidth = 0;  // points; 0 for the default portrait size
        int windowHeight = 0;
        bool vsync = true;
        std::string renderer;  // an SDL render driver ("software", "opengl"...); empty: the best
        std::string language;  // overrides the system's when set
        std::filesystem::path spriteCache;  // rasterised pictures kept between runs; empty: none
        JobRunner* jobs = nullptr;  // where slow device work runs; null: the backend's own worker
        // The sound device opens once this holds (a browser lets a page's sound start only
        // after the player's first gesture); empty: at once.
        std::function<bool()> soundAllowed;
        // How long a frame may spend rasterising new pictures and text; a screen that needs
        // more is held back (the window keeps the last one) and finished in later frames.
        // Zero: no limit.
        std::chrono::steady_clock::duration rasterBudget{};
        // Called once, when the first frame is on the window.
        std::function<void()> firstFrameShown;
    };

    // Nothing, with `error` set, when no window can be opened (no display).
    static std::unique_ptr<SdlBackend> create(ResourceStore& resources, const Options& options,
                                              std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void pollEvents(std::vector<InputEvent>& out) override;
    void render(Engine& engine) override;
    Vec2 screenSize() const override;
    Vec2 measureText(const TextMetricsQuery& query, std::string_view text) const override;
    std::optional<Vec2> spriteSize(std::string_view spritePath) override;
    void expectPictures(std::span<const ExpectedPicture> pictures) override;
    bool screenshot(const std::string& file, std::string& error) override;
    std::string systemLanguage() const override { return language_; }
    void openUrl(const std::string& url) override;
    void setClipboard(const std::string& text) override;
    AudioService& audio() override;
    bool realTime() const override { return true; }

    // For benchmarks and tests.
    const std::string& rendererName() const;
    const SdlSpriteCache& sprites() const { return *sprites_; }
    const SdlTextCache& texts() const { return *texts_; }
    // Frames rendered, and those actually drawn and presented: a frame that would look like
    // the one the window shows is skipped, and so is one whose pictures are not all made.
    std::uint64_t frames() const { return frames_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Pictures and texts the last frame left out as hidden (see SdlRenderer::hiddenItems).
    std::uint64_t itemsHidden() const;
    // Where the last frame's rendering went: the walk that makes what the screen needs (and
    // pictures ahead), its drawing and its present (both zero when it was not drawn).
    struct RenderTimes {
        std::chrono::steady_clock::duration walk{}, draw{}, present{};
    };
    const RenderTimes& lastRenderTimes() const { return times_; }
    // Pictures and texts drawn filtered so far (see SdlPainter::filteredCopies).
    std::uint64_t filteredCopies() const;

  private:
    explicit SdlBackend(ResourceStore& resources);
    void startDeviceWork();
    void openSoundWhenAllowed();
    void prepareExpected(Vec2 drawable);

    ResourceStore& resources_;
    JobRunner* jobs_ = nullptr;
    WorkerThread deviceWork_;
    std::function<bool()> soundAllowed_;
    std::function<void()> firstFrameShown_;
    RasterBudget budget_;
    bool soundOpened_ = false;
    bool sdlStarted_ = false;
    bool ttfStarted_ = false;
    std::string language_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlSpriteCache> sprites_;
    std::unique_ptr<SdlTextCache> texts_;
    std::unique_ptr<SdlRenderer> renderer_;
    Engine* lastEngine_ = nullptr;        // the engine of the last frame, for screenshots
    std::optional<std::uint64_t> shown_;  // signature of the frame the window shows
    std::uint64_t frames_ = 0;
    std::uint64_t framesDrawn_ = 0;
    int framesHeld_ = 0;  // frames in a row whose screen was not made whole
    RenderTimes times_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlAudio> audio_;
};

}  // namespace eng
