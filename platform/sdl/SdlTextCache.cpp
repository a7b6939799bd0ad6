/*
 * Measures text and renders it into textures, keeping both results. measure and block build the
 * same kind of key, look in measures_ or blocks_, and compute on a miss; both give TextLayout
 * lineWidth as the ruler, so sizes and line breaks rest on the same metrics. loadFonts has to
 * succeed first, and fonts are then opened per pixel size on first need and kept. endFrame
 * advances frame_, the clock of both maps, and drops results long unused.
 */
#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/services/Log.h"
#include "platform/services/TextLayout.h"
#include "platform/services/WholeFile.h"

namespace eng {
namespace {

// 63 stays and 64 gives 65; 1 gives 3, since 2 is a power of two as well.
int skipPowerOfTwo(int side) {
    while (side > 0 && (side & (side - 1)) == 0) ++side;
    return side;
}

struct FontFile {
    const char* name;
    const char* file;
};
// Body first: unknown font names fall back to it.
constexpr FontFile kFonts[] = {{"body", "OpenSans-Regular.ttf"}, {"title", "Comfortaa-Bold.ttf"}};

constexpr std::uint64_t kEvictAfterFrames = 180;
constexpr std::uint64_t kEvictEvery = 60;

// At least 1, because lineWidth divides by it: a size of 0.3 would otherwise round to 0.
int measureSize(float size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

template <class Map>
void evict(Map& map, std::uint64_t frame, void (*release)(typename Map::mapped_type&)) {
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.lastUsed + kEvictAfterFrames < frame) {
            release(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontDir,
                           RasterBudget* budget)
    : renderer_(renderer), fontDir_(std::move(fontDir)), budget_(budget) {}

SdlTextCache::~SdlTextCache() {
    for (auto& [_, e] : blocks_) {
        if (e.block.texture) SDL_DestroyTexture(e.block.texture);
    }
    for (auto& f : faces_) {
        for (auto& [_, font] : f.sizes) TTF_CloseFont(font);
    }
}

bool SdlTextCache::loadFonts(std::string& error) {
    faces_.clear();
    for (const auto& f : kFonts) {
        Face face;
        face.name = f.name;
        face.bytes = WholeFile::read(fontDir_ / f.file, WholeFile::kAssetLimit).value_or("");
        if (face.bytes.empty()) {
            error = "cannot read the font " + (fontDir_ / f.file).string();
            return false;
        }
        faces_.push_back(std::move(face));
        // Opening one size shows early that the bytes are a usable font. The face must already be
        // in faces_, where font looks it up by name.
        if (!font(f.name, 40)) {
            error = "cannot open the font " + (fontDir_ / f.file).string() + ": " + TTF_GetError();
            return false;
        }
    }
    return true;
}

// Needs at least one loaded face to fall back to. An unknown name is warned about once.
SdlTextCache::Face& SdlTextCache::face(std::string_view name) {
    for (auto& f : faces_) {
        if (f.name == name) return f;
    }
    if (unknownFonts_.insert(std::string(name)).second) {
        Log::warning("no font \"" + std::string(name) + "\"; using the body font");
    }
    return faces_.front();
}

TTF_Font* SdlTextCache::font(std::string_view name, int pixelSize) {
    Face& f = face(name);
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto it = f.sizes.find(pixelSize);
    if (it != f.sizes.end()) return it->second;
    // SDL reads this memory without copying it for as long as the font is open, so the face's
    // bytes must stay in place. The 1 passed below makes SDL_ttf close the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font) {
        // Sub-pixel positioning keeps widths close to proportional across sizes, so lines
        // broken with one size's metrics fit when drawn at another.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
        TTF_SetFontKerning(font, 1);
    }
    // A failed open is kept too, as null, and not tried again; callers have to check for it.
    f.sizes.emplace(pixelSize, font);
    return font;
}

// Measures at the nearest whole size and scales back: size 20.4 is measured at 20, and a width of
// 100 becomes 102. Text that cannot be measured counts as 0 wide.
float SdlTextCache::lineWidth(std::string_view fontName, float size, std::string_view line) {
    if (line.empty()) return 0;
    int px = measureSize(size);
    TTF_Font* f = font(fontName, px);
    if (!f) return 0;
    scratch_.assign(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, scratch_.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w) * size / static_cast<float>(px);
}

SdlTextCache::KeyView SdlTextCache::keyOf(const TextMetricsQuery& q, std::string_view text, int px,
                                          float align) const {
    // Unwrapped queries that differ only in maxWidth share an entry.
    float maxWidth = q.wrap ? q.maxWidth : 0;
    // The key borrows the font name and the text, so it is good only for lookups while both live;
    // own copies them for storing.
    return {q.font, text, q.size, q.lineSpacing, maxWidth, q.wrap, px, align};
}

SdlTextCache::Key SdlTextCache::own(const KeyView& k) {
    return {std::string(std::get<0>(k)),
            std::string(std::get<1>(k)),
            std::get<2>(k),
            std::get<3>(k),
            std::get<4>(k),
            std::get<5>(k),
            std::get<6>(k),
            std::get<7>(k)};
}

// Pixel size and alignment are 0 in the key, as neither enters the measuring. The budget is not
// asked, so a size comes back even when it is spent.
Vec2 SdlTextCache::measure(const TextMetricsQuery& query, std::string_view text) {
    KeyView key = keyOf(query, text, 0, 0);
    auto it = measures_.find(key);
    if (it == measures_.end()) {
        Vec2 size = TextLayout::measure(query, text, [&](std::string_view line) {
            return lineWidth(query.font, query.size, line);
        });
        it = measures_.emplace(own(key), MeasureEntry{size, 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.size;
}

// Null means nothing to draw now: empty text, a spent budget or a failed render. The pointer is
// into blocks_, so endFrame can invalidate it.
const SdlTextCache::Block* SdlTextCache::block(const TextMetricsQuery& query, std::string_view text,
                                               int pixelSize, float align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    KeyView key = keyOf(query, text, pixelSize, align);
    auto it = blocks_.find(key);
    if (it == blocks_.end()) {
        if (budget_ && !budget_->allows()) return nullptr;
        Block b = render(query, text, pixelSize, align);
        // A failed render is stored as well, without a texture. Each call renews lastUsed, so it
        // is not tried again while the text keeps being asked for.
        it = blocks_.emplace(own(key), BlockEntry{b, 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.block.texture ? &it->second.block : nullptr;
}

// The glyphs are white and the key holds no colour, so one block can be tinted to any colour when
// drawn.
SdlTextCache::Block SdlTextCache::render(const TextMetricsQuery& q, std::string_view text,
                                         int pixelSize, float align) {
    ++renders_;
    Block block;
    TTF_Font* f = font(q.font, pixelSize);
    if (!f || q.size <= 0) return block;
    // Broken at the query's size, not at pixelSize, so the breaks stay the same at every scale.
    TextLayout::breakLines(
        text, q.maxWidth, q.wrap,
        [&](std::string_view line) { return lineWidth(q.font, q.size, line); }, lines_);
    // NUL-terminated copies for SDL_ttf.
    std::vector<std::string> lines(lines_.begin(), lines_.end());

    // A line height of 30 at size 20 becomes 60 pixels at pixelSize 40. The check on q.size above
    // guards this division.
    const float pitch = TextLayout::lineHeight(q) * static_cast<float>(pixelSize) / q.size;
    const int fontHeight = TTF_FontHeight(f);
    // Room for glyphs taller than the pitch: a font 54 high on a pitch of 40 overhangs by 7 above
    // and below, so pad is 8 and the first line starts at 8 - 7 = 1.
    const float pad = std::ceil(std::max(0.0f, (static_cast<float>(fontHeight) - pitch) / 2)) + 1;
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const auto& line : lines) {
        SDL_Surface* s =
            line.empty() ? nullptr
                         : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        // Null is pushed for a blank or failed line too, so that the index stays the line number
        // and its row stays empty.
        rendered.push_back(s);
        if (s) width = std::max(width, s->w);
    }
    int height = static_cast<int>(std::ceil(pad * 2 + pitch * static_cast<float>(lines.size())));
    // In the sprites' format and never a power of two wide or high: see SdlPainter::white.
    // The canvas's edge is clear, so a column or row more changes nothing drawn.
    width = skipPowerOfTwo(width);
    height = skipPowerOfTwo(height);
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas) {
        // White with no alpha: blending white glyphs over it keeps their edges white.
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_Rect dst;
            dst.x = static_cast<int>(std::lround(static_cast<float>(width - s->w) * align));
            dst.y = static_cast<int>(std::lround(pad + pitch * static_cast<float>(i) +
                                                 (pitch - static_cast<float>(fontHeight)) / 2));
            dst.w = s->w;
            dst.h = s->h;
            SDL_BlitSurface(s, nullptr, canvas, &dst);
        }
        block.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
        if (block.texture) {
            SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(block.texture, SDL_ScaleModeNearest);  // as the sprites
            block.width = width;
            block.height = height;
            block.padTop = pad;
        }
        SDL_FreeSurface(canvas);
    }
    for (SDL_Surface* s : rendered) {
        if (s) SDL_FreeSurface(s);
    }
    return block;
}

void SdlTextCache::endFrame() {
    ++frame_;
    if (frame_ % kEvictEvery != 0) return;
    evict(blocks_, frame_, [](BlockEntry& e) {
        if (e.block.texture) SDL_DestroyTexture(e.block.texture);
    });
    evict(measures_, frame_, [](MeasureEntry&) {});
}

}  // namespace eng
