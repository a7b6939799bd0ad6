/*
 * Turns sprite paths into textures through two maps: sources_ remembers what each path resolved
 * to, missing ones included, and entries_ holds the textures by path and size. get and prepareNext
 * both go from path to Source, to texture size, to entry, and call load on a miss. load tries the
 * disk cache before rasterising an SVG and decodes other formats from their file. frame_ is the
 * shared clock: lookups stamp entries with it, and endFrame advances it and frees the old ones.
 */
#include "platform/sdl/SdlSpriteCache.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/services/ImageFileSize.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/WholeFile.h"

namespace eng {
namespace {

constexpr int kMaxPixels = 4096;
// A sprite rasterised this recently is changing size (an animation): its sizes are rounded
// up to this step so that the animation reuses a few textures instead of making one a frame.
constexpr std::uint64_t kAnimatedFrames = 30;
constexpr int kAnimatedStep = 8;
// Checked only every kEvictEvery frames: an entry last used in frame 10 survives the check at 180
// and is freed at 240.
constexpr std::uint64_t kEvictAfterFrames = 180;
constexpr std::uint64_t kEvictEvery = 60;

int roundUp(int v, int step) {
    return (v + step - 1) / step * step;
}

}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, ResourceStore& resources,
                               std::filesystem::path diskCache, RasterBudget* budget)
    : renderer_(renderer), resources_(resources), disk_(std::move(diskCache)), budget_(budget) {}

// SDL frees a renderer's textures along with the renderer, so the cache has to be destroyed first.
SdlSpriteCache::~SdlSpriteCache() {
    disk_.waitForWrites(std::chrono::milliseconds(250));
    for (auto& [_, e] : entries_) SDL_DestroyTexture(e.sprite.texture);
}

void SdlSpriteCache::reportMissing(std::string_view path, const std::string& why) {
    if (reported_.find(path) != reported_.end()) return;
    reported_.emplace(path);
    Log::warning("sprite \"" + std::string(path) + "\": " + why + "; drawing a placeholder");
}

// Resolves a path once and keeps the outcome, a failure too, so a file added later is not noticed.
// The pointer is to a map node, which later insertions do not move.
SdlSpriteCache::Source* SdlSpriteCache::source(std::string_view path) {
    auto it = sources_.find(path);
    if (it == sources_.end()) {
        std::optional<Source> src;
        if (auto file = resources_.locate(path, ResourceStore::Kind::Sprite)) {
            src.emplace();
            src->file = file->string();
            std::string ext = file->extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            src->svg = ext == ".svg";
            if (src->svg) {
                // Read once: the size comes from the text kept for rasterising.
                src->bytes = WholeFile::read(*file, WholeFile::kAssetLimit).value_or("");
                src->natural = svgTextSize(src->bytes);
                // An empty or unreadable SVG counts as missing.
                if (src->bytes.empty()) src.reset();
            } else {
                src->natural = readImageFileSize(*file);
            }
        }
        it = sources_.emplace(std::string(path), std::move(src)).first;
    }
    if (!it->second) {
        reportMissing(path, "not found in the resource store");
        return nullptr;
    }
    return &*it->second;
}

std::optional<Vec2> SdlSpriteCache::naturalSize(std::string_view path) {
    auto it = sources_.find(path);
    if (it != sources_.end()) return it->second ? it->second->natural : std::nullopt;
    Source* src = source(path);
    return src ? src->natural : std::nullopt;
}

// One factor, the larger ratio, scales both sides: a 100x50 picture in a 200x200 box gets max(2,
// 4) = 4 and a 400x200 texture. Other formats get 0x0, so such a path has a single entry whatever
// size it is drawn at.
std::pair<int, int> SdlSpriteCache::textureSize(const Source& src, Vec2 pixelSize) {
    if (!src.svg) return {0, 0};
    // Cover the drawn box at the picture's own aspect; drawing stretches the rest.
    Vec2 natural = src.natural.value_or(pixelSize);
    if (natural.x <= 0 || natural.y <= 0) natural = {1, 1};
    float s = std::max(pixelSize.x / natural.x, pixelSize.y / natural.y);
    // The 0.01 absorbs float error: 64.004 gives 64, not 65. Each side is clamped on its own, so a
    // very long picture loses its aspect at the limit.
    return {std::clamp(static_cast<int>(std::ceil(natural.x * s - 0.01f)), 1, kMaxPixels),
            std::clamp(static_cast<int>(std::ceil(natural.y * s - 0.01f)), 1, kMaxPixels)};
}

void SdlSpriteCache::expect(std::span<const ExpectedPicture> pictures) {
    expected_.assign(pictures.begin(), pictures.end());
}

// Loads at most one picture a call and does not ask the budget, so the caller sets the pace. A
// failed load also returns true; its source is then broken and the next call skips it, so calling
// until false still ends.
bool SdlSpriteCache::prepareNext(float pixelsPerUnit) {
    for (const auto& e : expected_) {
        Source* src = source(e.sprite);
        if (!src || src->broken) continue;
        auto [w, h] = textureSize(*src, e.size * pixelsPerUnit);
        if (auto it = entries_.find(KeyView{e.sprite, w, h}); it != entries_.end()) {
            it->second.lastUsed = frame_;
            continue;
        }
        // Made ahead, not drawn: this is no sign of the picture changing size.
        const auto lastRaster = src->lastRaster;
        auto sprite = load(*src, w, h);
        // load has just stamped this frame; left so, a first draw soon after at a slightly
        // different size would be rounded up.
        src->lastRaster = lastRaster;
        if (sprite) entries_.emplace(Key{e.sprite, w, h}, Entry{*sprite, frame_});
        return true;
    }
    return false;
}

std::optional<SdlSpriteCache::Sprite> SdlSpriteCache::get(std::string_view path, Vec2 pixelSize) {
    Source* src = source(path);
    if (!src || src->broken) return std::nullopt;
    auto [w, h] = textureSize(*src, pixelSize);
    if (src->svg) {
        // A size already made is used as it is; a new one, say 101x53, becomes 104x56 if the last
        // load was under 30 frames ago. load renews the stamp, on disk hits too, so the rounding
        // lasts while new sizes keep coming.
        bool recentlyRasterised = src->lastRaster && *src->lastRaster + kAnimatedFrames > frame_;
        if (recentlyRasterised && entries_.find(KeyView{path, w, h}) == entries_.end()) {
            w = std::min(roundUp(w, kAnimatedStep), kMaxPixels);
            h = std::min(roundUp(h, kAnimatedStep), kMaxPixels);
        }
    }
    auto it = entries_.find(KeyView{path, w, h});
    if (it == entries_.end()) {
        // Nothing is marked broken here, so a later call tries again.
        if (budget_ && !budget_->allows()) return std::nullopt;
        auto sprite = load(*src, w, h);
        if (!sprite) return std::nullopt;
        it = entries_.emplace(Key{std::string(path), w, h}, Entry{*sprite, 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.sprite;
}

SDL_Surface* SdlSpriteCache::rasterise(std::string_view svg, int w, int h) {
    SDL_Surface* raw = images_.rasteriseSvg(svg.data(), svg.size(), w, h);
    if (!raw) return nullptr;
    // Kept on disk in one byte order, whatever the rasteriser gave.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return nullptr;
    RasterCache::Pixels pixels{rgba->w, rgba->h, {}};
    pixels.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // Row by row, because a surface's pitch may exceed width * 4 while the kept pixels are
        // packed tight.
        std::memcpy(pixels.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    disk_.store(svg, w, h, pixels);
    return rgba;
}

std::optional<SdlSpriteCache::Sprite> SdlSpriteCache::load(Source& src, int w, int h) {
    SDL_Surface* surface = nullptr;
    // Declared out here because the surface made from it borrows its pixels: it has to outlive
    // that surface.
    std::optional<RasterCache::Pixels> kept;
    if (src.svg) {
        const std::string_view svg(src.bytes);
        src.lastRaster = frame_;
        kept = disk_.load(svg, w, h);
        if (kept) {
            ++diskHits_;
            surface =
                SDL_CreateRGBSurfaceWithFormatFrom(kept->rgba.data(), kept->width, kept->height, 32,
                                                   kept->width * 4, SDL_PIXELFORMAT_RGBA32);
        } else {
            surface = rasterise(svg, w, h);
            ++rasterisations_;
        }
    } else {
        surface = images_.load(src.file.c_str());
    }
    if (!surface) {
        src.broken = true;
        reportMissing(src.file, "cannot be read: " + images_.error());
        return std::nullopt;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Sprite sprite{texture, surface->w, surface->h};
    // The texture has its own copy of the pixels and the sizes are already read, so freeing here
    // also covers the failure below.
    SDL_FreeSurface(surface);
    if (!texture) {
        src.broken = true;
        reportMissing(src.file, std::string("no texture: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Drawn at its own size, unfiltered, as a rule; the painter filters it when it is not.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return sprite;
}

void SdlSpriteCache::endFrame() {
    ++frame_;
    if (frame_ % kEvictEvery != 0) return;
    // Expected pictures stay made through busy frames too.
    for (const auto& e : expected_) {
        // Keys sort by path, then size, so this starts at the picture's smallest size (0x0 if not
        // an SVG) and walks through the rest.
        for (auto it = entries_.lower_bound(KeyView{e.sprite, 0, 0});
             it != entries_.end() && it->first.path == e.sprite; ++it) {
            it->second.lastUsed = frame_;
        }
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed + kEvictAfterFrames < frame_) {
            SDL_DestroyTexture(it->second.sprite.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
