#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ExpectedPicture.h"
#include "platform/base/Vec2.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/RasterBudget.h"
#include "platform/sdl/RasterCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class ResourceStore;

// Sprite textures. PNGs are loaded once at their own size; SVGs are rasterised at the size
// they are drawn, so they stay crisp, and kept per (path, pixel size): an unchanged frame
// rasterises nothing. Entries not drawn for a while are freed.
class SdlSpriteCache {
  public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // `diskCache` keeps rasterised SVGs between runs (empty: none); `budget` (none: no limit)
    // puts off what does not fit in a pass.
    SdlSpriteCache(SDL_Renderer* renderer, ResourceStore& resources,
                   std::filesystem::path diskCache = {}, RasterBudget* budget = nullptr);
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The texture for drawing `path` at about `pixelSize`; nothing when the sprite is missing
    // or broken (logged once per path), or when it is not made yet and the budget is spent.
    std::optional<Sprite> get(std::string_view path, Vec2 pixelSize);
    // Natural size in canvas units (the file's own size), cached.
    std::optional<Vec2> naturalSize(std::string_view path);

    // Pictures to make ahead of their first draw; they replace the last list.
    void expect(std::span<const ExpectedPicture> pictures);
    // Makes the next expected picture not made yet, at `pixelsPerUnit` pixels a canvas unit,
    // and keeps those made before it; false when none is left to make.
    bool prepareNext(float pixelsPerUnit);

    // Ends a frame: frees entries that have not been drawn for a while.
    void endFrame();

    // Statistics for tests and benchmarks.
    std::size_t size() const { return entries_.size(); }
    std::uint64_t rasterisations() const { return rasterisations_; }
    std::uint64_t diskHits() const { return diskHits_; }
    bool imageLibraryLoaded() const { return images_.loaded(); }

  private:
    struct Key {
        std::string path;
        int w;
        int h;
    };
    struct KeyView {
        std::string_view path;
        int w;
        int h;
    };
    // Looked up by view so that a frame that hits the cache allocates nothing.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            int c = std::string_view(a.path).compare(std::string_view(b.path));
            if (c != 0) return c < 0;
            return a.w != b.w ? a.w < b.w : a.h < b.h;
        }
    };
    struct Entry {
        Sprite sprite;
        std::uint64_t lastUsed = 0;
    };
    struct Source {
        std::string file;
        bool svg = false;
        std::string bytes;  // SVG text, kept for rasterising at new sizes
        std::optional<Vec2> natural;
        std::optional<std::uint64_t> lastRaster;  // frame of the last rasterisation, if any
        bool broken = false;                      // failed to decode once: not tried again
    };

    Source* source(std::string_view path);
    // The texture size for drawing `src` at about `pixelSize`, before any animation rounding.
    static std::pair<int, int> textureSize(const Source& src, Vec2 pixelSize);
    // Rasterises an SVG (and keeps the pixels on disk for the next run).
    SDL_Surface* rasterise(std::string_view svg, int w, int h);
    std::optional<Sprite> load(Source& src, int w, int h);
    void reportMissing(std::string_view path, const std::string& why);

    SDL_Renderer* renderer_;
    ResourceStore& resources_;
    std::map<std::string, std::optional<Source>, std::less<>> sources_;
    std::map<Key, Entry, KeyLess> entries_;
    std::set<std::string, std::less<>> reported_;
    std::vector<ExpectedPicture> expected_;
    std::uint64_t frame_ = 1;
    std::uint64_t rasterisations_ = 0;
    std::uint64_t diskHits_ = 0;
    RasterCache disk_;
    RasterBudget* budget_;
    ImageLibrary images_;
};

}  // namespace eng
