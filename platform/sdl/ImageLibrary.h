#pragma once

#include <cstddef>
#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace eng {

// The image library, loaded the first time a picture has to be decoded, rasterised or
// written: a warm start draws every sprite from the raster cache and so skips the library and
// the six codec and compression libraries it brings in. Unavailable, every call fails with a
// clear error.
class ImageLibrary {
  public:
    ImageLibrary() = default;
    ~ImageLibrary();
    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;

    // An SVG text rasterised at w x h pixels; null on failure (see error()).
    SDL_Surface* rasteriseSvg(const void* text, std::size_t size, int w, int h);
    // A picture file of any format the library reads; null on failure.
    SDL_Surface* load(const char* file);
    // False on failure.
    bool savePng(SDL_Surface* surface, const char* file);
    // Why the last call failed.
    std::string error() const;
    bool loaded() const { return loadSizedSvg_ != nullptr; }

  private:
    bool ready();

    using LoadSizedSvg = SDL_Surface* (*)(SDL_RWops*, int, int);
    using Load = SDL_Surface* (*)(const char*);
    using SavePng = int (*)(SDL_Surface*, const char*);

    void* handle_ = nullptr;
    bool tried_ = false;
    std::string loadError_;
    LoadSizedSvg loadSizedSvg_ = nullptr;
    Load load_ = nullptr;
    SavePng savePng_ = nullptr;
};

}  // namespace eng
