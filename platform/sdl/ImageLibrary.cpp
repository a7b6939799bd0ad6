#include "platform/sdl/ImageLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <type_traits>

#include "platform/services/Log.h"

namespace eng {
#if !PROBETA_IMAGE_LIBRARY_LINKED
namespace {

// The library's own file names (its ABI has kept them across the 2.x releases).
#if defined(_WIN32)
constexpr const char* kNames[] = {"SDL2_image.dll"};
#elif defined(__APPLE__)
constexpr const char* kNames[] = {"libSDL2_image-2.0.0.dylib", "libSDL2_image.dylib"};
#else
constexpr const char* kNames[] = {"libSDL2_image-2.0.so.0", "libSDL2_image.so"};
#endif

template <class F>
bool resolve(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    return out != nullptr;
}

}  // namespace
#endif

ImageLibrary::~ImageLibrary() {
    if (handle_) SDL_UnloadObject(handle_);
}

bool ImageLibrary::ready() {
    // The pointer types follow the library's own declarations: a mismatch does not compile.
    static_assert(std::is_same_v<decltype(&IMG_LoadSizedSVG_RW), LoadSizedSvg>);
    static_assert(std::is_same_v<decltype(&IMG_Load), Load>);
    static_assert(std::is_same_v<decltype(&IMG_SavePNG), SavePng>);
    if (tried_) return loaded();
    tried_ = true;
#if PROBETA_IMAGE_LIBRARY_LINKED
    loadSizedSvg_ = &IMG_LoadSizedSVG_RW;
    load_ = &IMG_Load;
    savePng_ = &IMG_SavePNG;
    return true;
#else
    for (const char* name : kNames) {
        handle_ = SDL_LoadObject(name);
        if (handle_) break;
        loadError_ = SDL_GetError();
    }
    if (handle_ && resolve(handle_, "IMG_LoadSizedSVG_RW", loadSizedSvg_) &&
        resolve(handle_, "IMG_Load", load_) && resolve(handle_, "IMG_SavePNG", savePng_)) {
        return true;
    }
    loadSizedSvg_ = nullptr;
    if (handle_) {
        loadError_ = SDL_GetError();
        SDL_UnloadObject(handle_);
        handle_ = nullptr;
    }
    loadError_ = "the image library cannot be loaded (" + loadError_ + ")";
    Log::error(loadError_ + "; pictures that are not cached are drawn as placeholders");
    return false;
#endif
}

std::string ImageLibrary::error() const {
    return loaded() ? SDL_GetError() : loadError_;
}

SDL_Surface* ImageLibrary::rasteriseSvg(const void* text, std::size_t size, int w, int h) {
    if (!ready()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(text, static_cast<int>(size));
    SDL_Surface* surface = rw ? loadSizedSvg_(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}

SDL_Surface* ImageLibrary::load(const char* file) {
    return ready() ? load_(file) : nullptr;
}

bool ImageLibrary::savePng(SDL_Surface* surface, const char* file) {
    return ready() && savePng_(surface, file) == 0;
}

}  // namespace eng
