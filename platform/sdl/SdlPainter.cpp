#include "platform/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>

namespace eng {
namespace {

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

float shoelace(const std::vector<Vec2>& p) {
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

// Triangles of a convex polygon, zig-zagging down from its top vertex: each triangle spans
// one step in y, so a rasteriser that scans triangles' bounding boxes (the software
// renderer) touches each pixel about twice instead of once per triangle of a fan.
void zigzag(const std::vector<Vec2>& p, int base, std::vector<int>& indices) {
    const int n = static_cast<int>(p.size());
    int top = 0;
    for (int i = 1; i < n; ++i) {
        if (p[i].y < p[top].y) top = i;
    }
    int l = (top + n - 1) % n, r = (top + 1) % n;
    indices.insert(indices.end(), {base + top, base + r, base + l});
    for (int emitted = 1; emitted < n - 2; ++emitted) {
        int nl = (l + n - 1) % n;
        int nr = (r + 1) % n;
        if (p[nl].y < p[nr].y) {
            indices.insert(indices.end(), {base + l, base + r, base + nl});
            l = nl;
        } else {
            indices.insert(indices.end(), {base + l, base + r, base + nr});
            r = nr;
        }
    }
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlPainter::~SdlPainter() {
    if (white_) SDL_DestroyTexture(white_);
}

// A GPU driver that runs on the processor compiles a routine for each drawing state it
// meets (shader, blending, texture format and filtering, vertex layout), tens of milliseconds
// each on the first frame. Untextured shapes are therefore drawn with this white texture, and
// copies as textured triangles, all unfiltered unless a picture is drawn turned or at another
// size than its own (see useFilter), so that a first screen meets one drawing state.
// Not a power of two on either side, like the textures it sits among, which the driver would
// compile apart.
SDL_Texture* SdlPainter::white() {
    if (!white_) {
        constexpr int kSide = 3;
        std::uint32_t texels[kSide * kSide];
        std::fill(std::begin(texels), std::end(texels), 0xFFFFFFFFu);
        white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                   kSide, kSide);
        if (white_) {
            SDL_UpdateTexture(white_, nullptr, texels, kSide * 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(white_, SDL_ScaleModeNearest);
        }
    }
    return white_;
}

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void fold(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * kFnvPrime;
}

}  // namespace

void SdlPainter::startSignature() {
    signing_ = true;
    signature_ = kFnvOffset;
}

std::uint64_t SdlPainter::finishSignature() {
    signing_ = false;
    return signature_;
}

template <class... T>
void SdlPainter::sign(const T&... values) {
    (fold(signature_, &values, sizeof values), ...);
}

void SdlPainter::signPoints(const std::vector<Vec2>& points) {
    std::size_t n = points.size();
    fold(signature_, &n, sizeof n);
    if (n) fold(signature_, points.data(), n * sizeof(Vec2));
}

void SdlPainter::setClip(const Rect& pixels) {
    if (signing_) {
        sign('c', pixels);
        return;
    }
    if (clipValid_ && clipped_ && clip_ == pixels) return;
    long x0 = std::lround(pixels.x), y0 = std::lround(pixels.y);
    long x1 = std::lround(pixels.x + pixels.w), y1 = std::lround(pixels.y + pixels.h);
    SDL_Rect r{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::max(0L, x1 - x0)),
               static_cast<int>(std::max(0L, y1 - y0))};
    SDL_RenderSetClipRect(renderer_, &r);
    clip_ = pixels;
    clipped_ = true;
    clipValid_ = true;
}

void SdlPainter::resetClip() {
    if (signing_) {
        sign('r');
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    clipValid_ = true;
}

void SdlPainter::pushVertex(Vec2 p, Color c, Vec2 uv) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    v.tex_coord = {uv.x, uv.y};
    vertices_.push_back(v);
}

void SdlPainter::submitIndices(SDL_Texture* texture) {
    if (!texture && !software_) texture = white();
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    indices_.clear();
}

void SdlPainter::submit(SDL_Texture* texture) {
    submitIndices(texture);
    vertices_.clear();
}

// An opaque fill needs no blending, which the software renderer does per triangle through a
// scratch surface. Other renderers blend everything, which keeps them in few drawing states.
void SdlPainter::submitFill(bool opaque, bool keepVertices) {
    const bool unblended = opaque && software_;
    if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (keepVertices) {
        submitIndices(nullptr);
    } else {
        submit(nullptr);
    }
    if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::pushQuad(const Vec2 (&corners)[4], Color color, const Vec2 (&uv)[4]) {
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) pushVertex(corners[i], color, uv[i]);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Outward miter normals of a closed outline, scaled so that an offset of 1 along them moves
// each edge by one pixel.
void SdlPainter::outlineNormals(const std::vector<Vec2>& pts) {
    const std::size_t n = pts.size();
    const float sign = shoelace(pts) >= 0 ? 1.0f : -1.0f;
    normals_.assign(n, Vec2{});
    std::vector<Vec2>& edge = edges_;
    edge.assign(n, Vec2{});
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d = pts[(i + 1) % n] - pts[i];
        float len = std::hypot(d.x, d.y);
        edge[i] = len > 1e-4f ? Vec2{d.y / len * sign, -d.x / len * sign} : Vec2{};
    }
    // Zero-length edges (repeated points) borrow their neighbour's normal.
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            if (edge[i].x == 0 && edge[i].y == 0) edge[i] = edge[(i + n - 1) % n];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 m = (edge[(i + n - 1) % n] + edge[i]) * 0.5f;
        float len2 = m.x * m.x + m.y * m.y;
        normals_[i] = len2 > 1e-6f ? m * (1.0f / std::max(len2, 0.25f)) : Vec2{};
    }
}

void SdlPainter::fillConvex(const std::vector<Vec2>& pts, Color color, bool antialias) {
    if (signing_) {
        sign('v', color, antialias);
        signPoints(pts);
        return;
    }
    const int n = static_cast<int>(pts.size());
    if (n < 3 || color.a <= 0) return;
    if (!antialias) {
        for (const Vec2& p : pts) pushVertex(p, color);
        zigzag(pts, 0, indices_);
        submitFill(color.a >= 1, false);
        return;
    }
    outlineNormals(pts);
    Color clear = color.withAlpha(0);
    // Inner outline at full colour, outer one half a pixel out at none.
    for (int i = 0; i < n; ++i) pushVertex(pts[i] - normals_[i] * 0.5f, color);
    for (int i = 0; i < n; ++i) pushVertex(pts[i] + normals_[i] * 0.5f, clear);
    zigzag(pts, 0, indices_);
    // An opaque inside goes first on its own, so that only the soft edge blends.
    if (color.a >= 1) submitFill(true, true);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        indices_.insert(indices_.end(), {i, j, n + j, i, n + j, n + i});
    }
    submit(nullptr);
}

void SdlPainter::fillRect(const Rect& r, Color c) {
    if (signing_) {
        sign('R', r, c);
        return;
    }
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    if (!software_) {
        fillGradientRect(r, c, c);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    if (c.a >= 1) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::fillGradientRect(const Rect& r, Color top, Color bottom) {
    if (signing_) {
        sign('G', r, top, bottom);
        return;
    }
    if (r.w <= 0 || r.h <= 0) return;
    pushVertex({r.x, r.y}, top);
    pushVertex({r.x + r.w, r.y}, top);
    pushVertex({r.x + r.w, r.y + r.h}, bottom);
    pushVertex({r.x, r.y + r.h}, bottom);
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    submitFill(top.a >= 1 && bottom.a >= 1, false);
}

void SdlPainter::fillFan(const std::vector<Vec2>& pts, Color color, SDL_Texture* texture,
                         const std::vector<Vec2>* uv) {
    if (signing_) {
        sign('f', color, texture);
        signPoints(pts);
        if (uv) signPoints(*uv);
        return;
    }
    const int n = static_cast<int>(pts.size());
    if (n < 3 || color.a <= 0) return;
    for (int i = 0; i < n; ++i) pushVertex(pts[i], color, uv ? (*uv)[i] : Vec2{});
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    submit(texture);
}

void SdlPainter::fillPie(const std::vector<Vec2>& pts, Color color) {
    if (signing_) {
        sign('p', color);
        signPoints(pts);
        return;
    }
    const int n = static_cast<int>(pts.size());
    if (n < 3 || color.a <= 0) return;
    Vec2 gap = pts[1] - pts[n - 1];
    if (n > 3 && gap.x * gap.x + gap.y * gap.y < 0.01f) {
        // A full turn: the outline alone, without the seam through the centre.
        outline_.assign(pts.begin() + 1, pts.end() - 1);
        fillConvex(outline_, color, true);
        return;
    }
    // The pie is star-shaped around its centre, so shrinking it by half a pixel along the
    // outline's normals keeps the fan valid.
    outlineNormals(pts);
    Color clear = color.withAlpha(0);
    for (int i = 0; i < n; ++i) pushVertex(pts[i] - normals_[i] * 0.5f, color);
    for (int i = 0; i < n; ++i) pushVertex(pts[i] + normals_[i] * 0.5f, clear);
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        indices_.insert(indices_.end(), {i, j, n + j, i, n + j, n + i});
    }
    submit(nullptr);
}

void SdlPainter::fillRing(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner,
                          Color color) {
    if (signing_) {
        sign('g', color);
        signPoints(outer);
        signPoints(inner);
        return;
    }
    const int n = static_cast<int>(outer.size());
    if (n < 3 || static_cast<int>(inner.size()) != n || color.a <= 0) return;
    outlineNormals(outer);
    Color clear = color.withAlpha(0);
    for (int i = 0; i < n; ++i) pushVertex(inner[i], color);
    for (int i = 0; i < n; ++i) pushVertex(outer[i] - normals_[i] * 0.5f, color);
    for (int i = 0; i < n; ++i) pushVertex(outer[i] + normals_[i] * 0.5f, clear);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        for (int band = 0; band < 2; ++band) {
            int a = band * n;
            indices_.insert(indices_.end(), {a + i, a + j, a + n + j, a + i, a + n + j, a + n + i});
        }
    }
    submit(nullptr);
}

void SdlPainter::copy(SDL_Texture* texture, const SDL_Rect* source, const Rect& target,
                      const Affine& toPixels, Color color, bool snap) {
    if (signing_) {
        sign('t', texture, target, toPixels, color, snap);
        if (source) sign(*source);
        return;
    }
    if (!texture || color.a <= 0 || target.w <= 0 || target.h <= 0) return;
    float s = toPixels.scale();
    Vec2 centre = toPixels.apply(target.center());
    SDL_FRect dst{centre.x - target.w * s / 2, centre.y - target.h * s / 2, target.w * s,
                  target.h * s};
    if (!toPixels.rotated()) {
        if (snap) {
            // Texts are rendered at their drawn size: put texels on pixels.
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            if (std::fabs(dst.w - static_cast<float>(tw)) < 1.5f &&
                std::fabs(dst.h - static_cast<float>(th)) < 1.5f) {
                dst.w = static_cast<float>(tw);
                dst.h = static_cast<float>(th);
            }
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
    }
    const double degrees = toPixels.rotated() ? static_cast<double>(toPixels.angleDegrees()) : 0;
    if (!pickFilter(texture, source, degrees, dst)) return;
    if (!software_) {
        copyAsTriangles(texture, source, dst, degrees, color);
        return;
    }
    SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(texture, channel(color.a));
    if (degrees == 0) {
        SDL_RenderCopyF(renderer_, texture, source, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, source, &dst, degrees, nullptr, SDL_FLIP_NONE);
    }
}

// Pictures are rasterised at the size they are drawn, so most copies map texel to pixel:
// those go unfiltered, on whole pixels (exact, cheaper per pixel, and the first screen's one
// drawing state); a copy turned or scaled is filtered. False for a texture SDL cannot read.
bool SdlPainter::pickFilter(SDL_Texture* texture, const SDL_Rect* source, double degrees,
                            SDL_FRect& dst) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    const float sw = static_cast<float>(source ? source->w : tw);
    const float sh = static_cast<float>(source ? source->h : th);
    const bool oneToOne = degrees == 0 && std::fabs(dst.w - sw) < 1 && std::fabs(dst.h - sh) < 1;
    if (oneToOne) dst = {std::round(dst.x), std::round(dst.y), sw, sh};
    filteredCopies_ += !oneToOne;
    useFilter(texture, !oneToOne);
    return true;
}

// SDL applies a texture's filtering when it is set, not when the queued draws run: the draws
// queued so far go first.
void SdlPainter::useFilter(SDL_Texture* texture, bool filtered) {
    const SDL_ScaleMode wanted = filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode now = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == wanted) return;
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, wanted);
}

// What SDL_RenderCopyExF draws, turned about the centre of `dst` like it, with the colour
// in the vertices (the texture's own colour stays white).
void SdlPainter::copyAsTriangles(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst,
                                 double degrees, Color color) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    const SDL_Rect src = source ? *source : SDL_Rect{0, 0, tw, th};
    const float u0 = static_cast<float>(src.x) / static_cast<float>(tw);
    const float v0 = static_cast<float>(src.y) / static_cast<float>(th);
    const float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(tw);
    const float v1 = static_cast<float>(src.y + src.h) / static_cast<float>(th);
    const float radians = static_cast<float>(degrees * std::numbers::pi / 180.0);
    const float c = std::cos(radians), sn = std::sin(radians);
    const Vec2 centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
    auto corner = [&](float dx, float dy) {
        return Vec2{centre.x + dx * c - dy * sn, centre.y + dx * sn + dy * c};
    };
    const float hw = dst.w / 2, hh = dst.h / 2;
    pushQuad({corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)}, color,
             {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}});
    submit(texture);
}

}  // namespace eng
