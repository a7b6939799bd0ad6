#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/ReferenceResolution.h"
#include "platform/services/Log.h"

namespace eng {
namespace {

// Half the canvas, so 9:16: fits a 1080p screen.
constexpr int kDefaultWidth = static_cast<int>(kReferenceResolution.x / 2);
constexpr int kDefaultHeight = static_cast<int>(kReferenceResolution.y / 2);

// The default size, shrunk (keeping 9:16) when the screen's usable height is smaller.
void defaultSize(int& w, int& h) {
    w = kDefaultWidth;
    h = kDefaultHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < h + 80) {
        h = std::max(320, usable.h - 80);
        w = h * 9 / 16;
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string& error) {
    std::unique_ptr<SdlWindow> win(new SdlWindow());
    // The 2D renderer draws in order and never tests depth: a depth buffer would only be
    // cleared and composited with every frame (in the browser, in software).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    int w = options.width;
    int h = options.height;
    if (w <= 0 || h <= 0) defaultSize(w, h);
    win->window_ = SDL_CreateWindow("Probeta", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win->window_) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(win->window_, 180, 320);
    // The hint wins over the flag, so SDL_HINT_RENDER_VSYNC=0 turns vsync off (benchmarks).
    if (!options.vsync) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    int driver = -1;
    for (int i = 0; !options.renderer.empty() && i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && options.renderer == info.name) driver = i;
    }
    if (!options.renderer.empty() && driver < 0) {
        Log::warning("no render driver \"" + options.renderer + "\"; using the default");
    }
    win->renderer_ = SDL_CreateRenderer(win->window_, driver,
                                        flags | (driver < 0 ? SDL_RENDERER_ACCELERATED : 0));
    if (!win->renderer_) {
        Log::info(std::string("no accelerated renderer (") + SDL_GetError() +
                  "); drawing in software");
        win->renderer_ = SDL_CreateRenderer(win->window_, -1, flags | SDL_RENDERER_SOFTWARE);
    }
    if (!win->renderer_) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(win->renderer_, &info) == 0) win->rendererName_ = info.name;
    SDL_SetRenderDrawBlendMode(win->renderer_, SDL_BLENDMODE_BLEND);
    return win;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::pixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Vec2 d = drawableSize();
    if (w <= 0 || h <= 0) return {1, 1};
    return {d.x / static_cast<float>(w), d.y / static_cast<float>(h)};
}

bool SdlWindow::beginFrame(unsigned char r, unsigned char g, unsigned char b) {
    SDL_SetRenderTarget(renderer_, nullptr);
    Vec2 size = drawableSize();
    if (size.x <= 0 || size.y <= 0) return false;  // minimised
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
    return true;
}

void SdlWindow::present() {
    SDL_RenderPresent(renderer_);
    framePresented_ = true;
}

bool SdlWindow::screenshot(const std::string& file, unsigned char r, unsigned char g,
                           unsigned char b, const std::function<void()>& draw, std::string& error) {
    if (!framePresented_) {
        error = "no frame has been drawn yet";
        return false;
    }
    Vec2 size = drawableSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_Surface* surface =
        target ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (!surface) {
        error = SDL_GetError();
        if (target) SDL_DestroyTexture(target);
        return false;
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
    draw();
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                    surface->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(target);
    // What the window shows is opaque, whatever the blending left in the target's alpha.
    for (int y = 0; read == 0 && y < surface->h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) row[x] |= 0xFF000000u;
    }
    bool ok = read == 0 && images_.savePng(surface, file.c_str());
    if (!ok) error = "cannot write " + file + ": " + (read == 0 ? images_.error() : SDL_GetError());
    SDL_FreeSurface(surface);
    if (ok) Log::info("screenshot: " + file);
    return ok;
}

}  // namespace eng
