#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Vec2.h"
#include "platform/sdl/ImageLibrary.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// The window and its renderer. Frames are drawn straight into the window; a screenshot draws
// the frame again into an off-screen target of the drawable's size and reads that (what a
// window shows cannot be read back once presented).
class SdlWindow {
  public:
    struct Options {
        int width = 0;  // window size in points; 0 picks a portrait size that fits the screen
        int height = 0;
        bool vsync = true;
        std::string renderer;  // SDL render driver name; empty picks the best available
    };

    // Nothing, with `error` set, when no window can be opened. SDL video must be initialised.
    static std::unique_ptr<SdlWindow> open(const Options& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Drawable size in pixels (larger than the window's size in points on high-DPI screens).
    Vec2 drawableSize() const;
    // Drawable pixels per window point, per axis (mouse positions come in points).
    Vec2 pixelsPerPoint() const;
    const std::string& rendererName() const { return rendererName_; }

    // Clears the window for a frame; false when there is nothing to draw on (minimised).
    bool beginFrame(unsigned char r, unsigned char g, unsigned char b);
    // Shows the frame.
    void present();
    // A PNG of the frame that `draw` draws after a clear to (r, g, b), at the window's size.
    bool screenshot(const std::string& file, unsigned char r, unsigned char g, unsigned char b,
                    const std::function<void()>& draw, std::string& error);

  private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool framePresented_ = false;
    std::string rendererName_;
    ImageLibrary images_;  // for screenshots only
};

}  // namespace eng
