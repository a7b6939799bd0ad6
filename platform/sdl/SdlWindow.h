#pragma once

#include <memory>
#include <string>

#include "platform/core/Vec2.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// The window and its renderer. A frame is drawn into an off-screen target the size of the
// drawable, then copied to the window: the screenshot reads that target, which still holds
// exactly what the window shows after the frame was presented.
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

    // Binds the frame target (resized to the drawable) and clears it.
    bool beginFrame(unsigned char r, unsigned char g, unsigned char b);
    // Copies the frame to the window and shows it.
    void present();
    // A PNG of the last presented frame.
    bool screenshot(const std::string& file, std::string& error);

  private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0;
    int targetH_ = 0;
    bool framePresented_ = false;
    std::string rendererName_;
};

}  // namespace eng
