#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/base/Vec2.h"
#include "platform/core/Backend.h"
#include "platform/sdl/RasterBudget.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// The shipped fonts, text measurement and rendered text. Lines are broken by TextLayout with
// widths in canvas units taken from the real glyph metrics, so measuring and drawing agree.
// A block of text is rendered once in white per (font, pixel size, text, wrap width,
// alignment) and tinted when drawn, so an unchanged label costs nothing per frame.
class SdlTextCache {
  public:
    // A rendered block: its lines, each aligned inside the block's width.
    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
        float padTop = 0;  // pixels above the first line's box (room for tall glyphs)
    };

    // `budget` (none: no limit) puts off the blocks that do not fit in a pass.
    SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontDir,
                 RasterBudget* budget = nullptr);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // False, with a reason, when a shipped font cannot be opened.
    bool loadFonts(std::string& error);

    // Size of the block in canvas units, as TextLayout sets it.
    Vec2 measure(const TextMetricsQuery& query, std::string_view text);
    // Width of one line in canvas units.
    float lineWidth(std::string_view font, float size, std::string_view line);

    // The block rendered with glyphs of `pixelSize` pixels; `align` 0 left, 0.5 centre, 1 right.
    // Null for an empty text, or when the block is not made yet and the budget is spent.
    const Block* block(const TextMetricsQuery& query, std::string_view text, int pixelSize,
                       float align);

    void endFrame();
    std::size_t blockCount() const { return blocks_.size(); }
    std::uint64_t renders() const { return renders_; }

  private:
    struct Face {
        std::string name;
        std::string bytes;
        std::map<int, TTF_Font*> sizes;
    };
    // (font, text, size, lineSpacing, maxWidth, wrap, pixelSize, align)
    template <class S>
    using KeyOf = std::tuple<S, S, float, float, float, bool, int, float>;
    using Key = KeyOf<std::string>;
    using KeyView = KeyOf<std::string_view>;
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return view(a) < view(b);
        }
        template <class T>
        static KeyView view(const T& k) {
            return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k),
                    std::get<4>(k), std::get<5>(k), std::get<6>(k), std::get<7>(k)};
        }
    };
    struct BlockEntry {
        Block block;
        std::uint64_t lastUsed = 0;
    };
    struct MeasureEntry {
        Vec2 size;
        std::uint64_t lastUsed = 0;
    };

    Face& face(std::string_view name);
    TTF_Font* font(std::string_view name, int pixelSize);
    KeyView keyOf(const TextMetricsQuery& q, std::string_view text, int px, float align) const;
    // The stored form of a key (owning its strings).
    static Key own(const KeyView& k);
    Block render(const TextMetricsQuery& q, std::string_view text, int pixelSize, float align);

    SDL_Renderer* renderer_;
    std::filesystem::path fontDir_;
    std::vector<Face> faces_;  // [0] body, [1] title
    std::set<std::string, std::less<>> unknownFonts_;
    std::map<Key, BlockEntry, KeyLess> blocks_;
    std::map<Key, MeasureEntry, KeyLess> measures_;
    std::string scratch_;  // NUL-terminated copy of a line for SDL_ttf
    std::vector<std::string_view> lines_;
    std::uint64_t frame_ = 1;
    std::uint64_t renders_ = 0;
    RasterBudget* budget_;
};

}  // namespace eng
