#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/base/Vec2.h"
#include "platform/core/Letterbox.h"
#include "platform/sdl/Affine.h"
#include "platform/sdl/SdlPainter.h"

struct SDL_Renderer;

namespace eng {

class Engine;
class Image;
class Node;
class SdlSpriteCache;
class SdlTextCache;
class Text;

// Draws the engine's canvases, then the immediate labels. Walks each canvas tree in order,
// composing down it the rotation and press scale (around each pivot), the opacity, the
// disabled buttons' tint and the masks' clipping.
class SdlRenderer {
  public:
    SdlRenderer(SDL_Renderer* renderer, SdlSpriteCache& sprites, SdlTextCache& texts);

    // Draws into the current target, which is `drawable` pixels large.
    void draw(Engine& engine, Vec2 drawable);
    // What draw would draw, as a number: equal numbers, equal pictures. Draws nothing (but
    // rasterises what the frame needs, which the drawing then finds ready).
    std::uint64_t signature(Engine& engine, Vec2 drawable);
    // Pictures and texts the last draw left out, hidden under an opaque fill drawn after them
    // or dimmers under a later dimmer.
    std::uint64_t hiddenItems() const { return hidden_; }
    std::uint64_t filteredCopies() const { return painter_.filteredCopies(); }

  private:
    bool coversWhatIsBelow(std::size_t index, Vec2 drawable) const;

    struct State {
        Affine toPixels;
        Color tint;  // alpha carries the opacity
        Rect clip;   // pixels
        // How much larger than at rest a motion (an animation, a pressed button) draws the
        // node: its pictures and text are made at rest and scaled, not made again each frame.
        float motion = 1;
    };

    bool fillsWindow(const Image& image, const Node& node, const State& s) const;
    Rect windowArea() const { return {0, 0, canvas_.pixels.x, canvas_.pixels.y}; }
    static bool opaque(const Image& fill, float opacity);
    enum class PlainFill { None, Opaque, Dimmer };
    struct Cover {
        std::size_t item;  // in drawing order
        Rect pixels;       // what it fills whole
    };
    static constexpr std::size_t kNoItem = static_cast<std::size_t>(-1);

    PlainFill plainFill(const Image& image, const Node& node, const State& s, Rect& inside) const;
    void noteCover(const Image& image, const Node& node, const State& s, std::size_t item);
    bool hidden(std::size_t item, const Rect& pixels, bool dimmer);
    bool hiddenImage(const Image& image, const Node& node, const State& s, std::size_t item);
    void drawNode(const Node& node, const State& parent);
    void drawImage(const Image& image, const Node& node, const State& s);
    void drawText(const Text& text, const Node& node, const State& s, std::size_t item);
    void drawPlaceholder(const Rect& r, const State& s);
    void drawOutline(const Rect& r, float radius, float width, Color color, const State& s);
    void drawLabels(Engine& engine, Vec2 drawable);
    void drawFocusRing(Engine& engine, Vec2 drawable);
    // Maps canvas points to pixels into `pixels_`.
    void toPixels(const std::vector<Vec2>& canvas, const Affine& t);

    SdlPainter painter_;
    Letterbox canvas_;  // of the canvas being drawn
    SdlSpriteCache& sprites_;
    SdlTextCache& texts_;
    std::vector<Node*> roots_;
    std::vector<Cover> covers_;
    std::size_t lastDimmer_ = kNoItem;
    std::size_t item_ = 0;  // the next image or text in drawing order
    bool collecting_ = false;
    std::uint64_t hidden_ = 0;
    std::vector<Vec2> shape_;
    std::vector<Vec2> inner_;
    std::vector<Vec2> scratch_;
    std::vector<Vec2> pixels_;
    std::vector<Vec2> innerPixels_;
    std::vector<Vec2> uv_;
};

}  // namespace eng
