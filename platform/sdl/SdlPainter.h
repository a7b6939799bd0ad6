#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/base/Vec2.h"
#include "platform/sdl/Affine.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Vertex;
struct SDL_FRect;

namespace eng {

// The few drawing operations the widgets need, on top of SDL_RenderGeometry and
// SDL_RenderCopyEx. Points are in pixels unless a transform is given. Buffers are kept
// between calls, so drawing allocates nothing once they have grown.
class SdlPainter {
  public:
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clips what follows to `pixels` (whole pixels); an empty rectangle draws nothing.
    void setClip(const Rect& pixels);
    void resetClip();

    // A convex polygon; with `antialias` its edge fades over one pixel.
    void fillConvex(const std::vector<Vec2>& pixels, Color color, bool antialias);
    // An axis-aligned rectangle in pixels (square panels; the software renderer's fast path).
    void fillRect(const Rect& pixels, Color color);
    // An axis-aligned rectangle shaded from `top` at its top edge to `bottom` at its bottom.
    void fillGradientRect(const Rect& pixels, Color top, Color bottom);
    // A fan around pixels[0] (a pie); textured when `texture` is given, with one uv a point.
    void fillFan(const std::vector<Vec2>& pixels, Color color, SDL_Texture* texture = nullptr,
                 const std::vector<Vec2>* uv = nullptr);
    // An untextured pie whose edges (arc and cuts) fade over one pixel.
    void fillPie(const std::vector<Vec2>& pixels, Color color);
    // The band between two outlines with as many points each; the outer edge is smoothed.
    void fillRing(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color);
    // A texture (or the part `source` of it) into the rectangle `target`, given in the space
    // that `toPixels` maps. `snap` keeps unrotated text on whole pixels at its own size.
    void copy(SDL_Texture* texture, const SDL_Rect* source, const Rect& target,
              const Affine& toPixels, Color color, bool snap = false);

    // Between these two calls nothing is drawn: every call's arguments are folded into a
    // signature instead. Two frames with one signature look the same, so the second need not
    // be drawn. (Textures are told apart by address: the caches keep a texture drawn in one
    // frame alive through the next.)
    void startSignature();
    std::uint64_t finishSignature();

    // Copies drawn filtered (turned or scaled) so far: each may switch the driver's state.
    std::uint64_t filteredCopies() const { return filteredCopies_; }

  private:
    template <class... T>
    void sign(const T&... values);
    void signPoints(const std::vector<Vec2>& points);

    void pushVertex(Vec2 p, Color color, Vec2 uv = {});
    // Draws the queued triangles; submit also drops the vertices.
    void submitIndices(SDL_Texture* texture);
    void submit(SDL_Texture* texture);
    void submitFill(bool opaque, bool keepVertices);
    void pushQuad(const Vec2 (&corners)[4], Color color, const Vec2 (&uv)[4]);
    bool pickFilter(SDL_Texture* texture, const SDL_Rect* source, double degrees, SDL_FRect& dst);
    void useFilter(SDL_Texture* texture, bool filtered);
    void copyAsTriangles(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst,
                         double degrees, Color color);
    SDL_Texture* white();
    void outlineNormals(const std::vector<Vec2>& pts);

    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Texture* white_ = nullptr;
    std::uint64_t filteredCopies_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> normals_;
    std::vector<Vec2> edges_;
    std::vector<Vec2> outline_;
    Rect clip_;
    bool clipped_ = false;
    bool clipValid_ = false;
    bool signing_ = false;
    std::uint64_t signature_ = 0;
};

}  // namespace eng
