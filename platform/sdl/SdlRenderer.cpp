#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/ImmediateLabels.h"
#include "platform/core/Letterbox.h"
#include "platform/core/Node.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/Shapes.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"
#include "platform/ui/ReachIntoBars.h"
#include "platform/ui/Text.h"
#include "platform/ui/WindowFill.h"

namespace eng {
namespace {

// At or below this opacity a node is skipped with its whole subtree; it is about half of one 8-bit
// alpha step (1/255 is about 0.0039).
constexpr float kInvisible = 0.002f;

// How much larger than where its animation rests `node` is drawn now.
float animatedScale(const Node& node) {
    float scale = 1;
    if (const auto* p = node.getComponent<AnimationPlayer>(); p && p->enabled()) {
        scale *= p->motionScale();
    }
    if (const auto* a = node.getComponent<Animator>(); a && a->enabled()) scale *= a->motionScale();
    return std::fabs(scale);
}

// The pixel size of something drawn `pixels` large, at rest.
float atRest(float pixels, float motion) {
    constexpr float kLeast = 1e-3f;  // a motion into nothing draws nothing anyway
    return pixels / std::max(motion, kLeast);
}

// Negative sizes count as empty too. drawImage relies on this check before it divides by the
// rectangle's sides.
bool emptyRect(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// Whether `inner` lies in `outer`, to within a tenth of a pixel.
bool within(const Rect& inner, const Rect& outer) {
    // Absorbs the rounding left by scaling and offsetting in floats: an outer edge at 0.05 still
    // contains an inner edge at 0.
    constexpr float kSlack = 0.1f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// `r` grown (or, for a negative `by`, shrunk) by `by` on every side.
Rect grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// The right-hand factor applies first, so points are scaled and then offset: with scale 0.5 and
// offset 100, canvas x 200 lands on pixel 200.
Affine canvasToPixels(const Letterbox& lb) {
    return Affine::translate(lb.offset) * Affine::scaling(lb.scale);
}

// The part of a sprite shown by a horizontal (from the left) or vertical (from the bottom)
// fill: the rectangle drawn and the texels it shows.
void linearFill(const Image& image, const Rect& r, int texW, int texH, Rect& dst, SDL_Rect& src) {
    // The same fraction cuts both rectangles, so the picture is revealed rather than squeezed: at
    // 0.25, a box 200 wide shows 50 units of itself and 16 of 64 texels.
    float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == Image::Fill::Horizontal) {
        dst = {r.x, r.y, r.w * f, r.h};
        src = {0, 0, static_cast<int>(std::lround(static_cast<float>(texW) * f)), texH};
    } else {
        // y grows downwards, so a fill from the bottom moves the top edge: with height 100 and f
        // 0.3, drawing starts 70 down and is 30 high. For a texture 64 high that is 19 texels from
        // row 45.
        dst = {r.x, r.y + r.h * (1 - f), r.w, r.h * f};
        int h = static_cast<int>(std::lround(static_cast<float>(texH) * f));
        src = {0, texH - h, texW, h};
    }
}

}  // namespace

// Both caches are held by reference and must outlive the renderer.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlSpriteCache& sprites, SdlTextCache& texts)
    : painter_(renderer), sprites_(sprites), texts_(texts) {}

void SdlRenderer::draw(Engine& engine, Vec2 drawable) {
    Canvas::rootsInDrawOrder(engine, roots_);
    // What a later canvas covers whole is neither drawn nor loaded (a splash over the menu).
    std::size_t first = 0;
    for (std::size_t i = roots_.size(); i-- > 1;) {
        if (coversWhatIsBelow(i, drawable)) {
            first = i;
            break;
        }
    }
    // A first walk finds the covers, the second draws what they leave showing.
    covers_.clear();
    lastDimmer_ = kNoItem;
    hidden_ = 0;
    for (bool collect : {true, false}) {
        collecting_ = collect;
        item_ = 0;
        for (std::size_t i = first; i < roots_.size(); ++i) {
            const Canvas* canvas = roots_[i]->getComponent<Canvas>();
            Letterbox lb = Letterbox::fit(canvas->referenceResolution, drawable);
            if (lb.scale <= 0) continue;
            canvas_ = lb;
            drawNode(*roots_[i], State{canvasToPixels(lb), Color::white(), lb.area()});
        }
    }
    drawFocusRing(engine, drawable);
    drawLabels(engine, drawable);
    painter_.resetClip();
}

// Whether the first thing roots_[index] draws is an opaque, plain, unturned fill over its
// whole letterbox area, and every canvas drawn before it lies within that area.
bool SdlRenderer::coversWhatIsBelow(std::size_t index, Vec2 drawable) const {
    auto area = [&](const Node& root) {
        return Letterbox::fit(root.getComponent<Canvas>()->referenceResolution, drawable);
    };
    const Letterbox lb = area(*roots_[index]);
    if (lb.scale <= 0) return false;
    const Rect whole = lb.area();
    const Image* fill = nullptr;
    float opacity = 1;
    const Node* n = roots_[index];
    while (n && !fill) {
        opacity *= n->opacity;
        if (n->rect.rotation != 0 || n->getComponent<Button>()) return false;
        for (const auto& c : n->components()) {
            if (!c->enabled()) continue;
            if (c->clipsChildren() || dynamic_cast<const Text*>(c.get())) return false;
            if (const auto* image = dynamic_cast<const Image*>(c.get())) fill = image;
        }
        if (fill) break;
        const Node* next = nullptr;
        for (const auto& child : n->children()) {
            if (child->activeSelf()) {
                next = child.get();
                break;
            }
        }
        n = next;
    }
    if (!fill || !fill->sprite.empty() || fill->fill != Image::Fill::None ||
        fill->cornerRadius > 0 || !opaque(*fill, opacity) || n->rect.worldScale.x != 1 ||
        n->rect.worldScale.y != 1 || !within(whole, canvasToPixels(lb).bounds(n->rect.world))) {
        return false;
    }
    // Drawn over the whole window, bars and all.
    if (WindowFill::covers(*fill, *n, lb.canvas)) return true;
    for (std::size_t i = 0; i < index; ++i) {
        const Letterbox below = area(*roots_[i]);
        if (below.scale > 0 && !within(below.area(), whole)) return false;
    }
    return true;
}

// Whether a picture-less fill at `opacity` hides what lies beneath it: a gradient only when
// both its ends do (the loading screen over the menu).
bool SdlRenderer::opaque(const Image& fill, float opacity) {
    return fill.color.a * opacity >= 1 &&
           (!fill.verticalGradient || fill.bottomColor.a * opacity >= 1);
}

// A plain, unturned fill: opaque, it hides the items drawn before it within its inside (its
// corners' and soft edge's width in); see-through over the whole canvas, it is a dimmer, and
// only the last dimmer is drawn, so stacked popups dim what lies beneath once.
SdlRenderer::PlainFill SdlRenderer::plainFill(const Image& image, const Node& node, const State& s,
                                              Rect& inside) const {
    if (!image.sprite.empty() || image.fill != Image::Fill::None || s.toPixels.rotated()) {
        return PlainFill::None;
    }
    const bool window = fillsWindow(image, node, s);
    const Rect filled =
        window ? windowArea() : s.toPixels.bounds(node.rect.world).intersect(s.clip);
    if (opaque(image, s.tint.a)) {
        // Across the window it has no edge to soften: it hides all that shows.
        inside = window ? grown(filled, 2)
                        : grown(filled, -(image.cornerRadius * s.toPixels.scale() + 1));
        return emptyRect(inside) ? PlainFill::None : PlainFill::Opaque;
    }
    const float alpha = (image.color * s.tint).a;
    return !image.verticalGradient && alpha > kInvisible && within(canvas_.area(), filled)
               ? PlainFill::Dimmer
               : PlainFill::None;
}

void SdlRenderer::noteCover(const Image& image, const Node& node, const State& s,
                            std::size_t item) {
    Rect inside;
    switch (plainFill(image, node, s, inside)) {
        case PlainFill::Opaque:
            covers_.push_back({item, inside});
            break;
        case PlainFill::Dimmer:
            lastDimmer_ = item;
            break;
        case PlainFill::None:
            break;
    }
}

// Whether item `item`, drawn within `pixels`, lies under a later cover or is a dimmer under
// a later one.
bool SdlRenderer::hidden(std::size_t item, const Rect& pixels, bool dimmer) {
    bool under = dimmer && lastDimmer_ != kNoItem && item < lastDimmer_;
    // What lies past the window's edge does not show.
    const Rect edged = grown(pixels.intersect(windowArea()), 1);
    for (std::size_t i = 0; !under && i < covers_.size(); ++i) {
        under = covers_[i].item > item && within(edged, covers_[i].pixels);
    }
    hidden_ += under;
    return under;
}

// A background or backdrop drawn across the window reaches past its canvas into the bars.
bool SdlRenderer::hiddenImage(const Image& image, const Node& node, const State& s,
                              std::size_t item) {
    Rect inside;
    const Rect drawn =
        fillsWindow(image, node, s) ? windowArea() : s.toPixels.bounds(node.rect.world);
    return hidden(item, drawn, plainFill(image, node, s, inside) == PlainFill::Dimmer);
}

std::uint64_t SdlRenderer::signature(Engine& engine, Vec2 drawable) {
    // Runs the real draw between the two calls, so whatever changes the arguments passed to the
    // painter changes the number too.
    painter_.startSignature();
    draw(engine, drawable);
    return painter_.finishSignature();  // the drawable's size is in every call's transform
}

void SdlRenderer::toPixels(const std::vector<Vec2>& canvas, const Affine& t) {
    // Overwrites the previous result, so a caller that needs two mapped outlines must set the
    // first aside, as drawOutline does.
    pixels_.resize(canvas.size());
    for (std::size_t i = 0; i < canvas.size(); ++i) pixels_[i] = t.apply(canvas[i]);
}

void SdlRenderer::drawNode(const Node& node, const State& parent) {
    State s = parent;
    s.tint.a *= node.opacity;
    if (s.tint.a <= kInvisible) return;

    const RectTransform& rt = node.rect;
    float pressScale = 1;
    if (const Button* b = node.getComponent<Button>(); b && b->enabled()) {
        if (!b->interactable) s.tint = s.tint * b->disabledTint;
        if (b->pressed()) pressScale = b->pressedScale;
    }
    if (rt.rotation != 0 || pressScale != 1) {
        Vec2 pivot = rt.world.min() + rt.world.size() * rt.pivot;
        s.toPixels = s.toPixels * Affine::around(pivot, rt.rotation, pressScale);
    }
    s.motion *= pressScale * animatedScale(node);

    for (const auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            const std::size_t item = item_++;
            if (collecting_) {
                noteCover(*image, node, s, item);
            } else if (!hiddenImage(*image, node, s, item)) {
                drawImage(*image, node, s);
            }
        } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
            const std::size_t item = item_++;
            if (!collecting_) drawText(*text, node, s, item);
        }
    }

    for (const auto& c : node.components()) {
        if (c->enabled() && c->clipsChildren()) {
            s.clip = s.clip.intersect(s.toPixels.bounds(rt.world));
            break;
        }
    }
    if (const auto* reach = node.getComponent<ReachIntoBars>(); reach && reach->enabled()) {
        s.clip = {0, s.clip.y, canvas_.pixels.x, s.clip.h};
    }
    if (emptyRect(s.clip)) return;
    for (const auto& child : node.children()) {
        if (child->activeSelf()) drawNode(*child, s);
    }
}

// A background or a backdrop drawn as its canvas is, neither turned, pressed nor masked.
bool SdlRenderer::fillsWindow(const Image& image, const Node& node, const State& s) const {
    return !s.toPixels.rotated() && std::fabs(s.toPixels.scale() - canvas_.scale) < 1e-6f &&
           within(canvas_.area(), s.clip) && WindowFill::covers(image, node, canvas_.canvas);
}

void SdlRenderer::drawImage(const Image& image, const Node& node, const State& s) {
    Rect r = node.rect.world;
    if (emptyRect(r)) return;
    const bool window = fillsWindow(image, node, s);
    if (window) {
        std::optional<Vec2> natural;
        if (!image.sprite.empty()) natural = sprites_.naturalSize(image.sprite);
        r = WindowFill::area(canvas_, natural);
        painter_.setClip(windowArea());
    } else {
        painter_.setClip(s.clip);
    }
    const Color color = image.color * s.tint;
    const float scale = s.toPixels.scale();
    const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);

    if (!image.sprite.empty()) {
        if (image.preserveAspect && !window) {
            if (auto natural = sprites_.naturalSize(image.sprite);
                natural && natural->x > 0 && natural->y > 0) {
                float k = std::min(r.w / natural->x, r.h / natural->y);
                Vec2 size{natural->x * k, natural->y * k};
                r = {r.x + (r.w - size.x) / 2, r.y + (r.h - size.y) / 2, size.x, size.y};
            }
        }
        auto sprite = sprites_.get(image.sprite, r.size() * atRest(scale, s.motion));
        if (!sprite) {
            drawPlaceholder(r, s);
        } else if (image.fill == Image::Fill::None) {
            painter_.copy(sprite->texture, nullptr, r, s.toPixels, color);
        } else if (image.fill == Image::Fill::Radial) {
            Shapes::radialFan(r, 0, f, image.fillClockwise, shape_);
            uv_.resize(shape_.size());
            for (std::size_t i = 0; i < shape_.size(); ++i) {
                uv_[i] = {(shape_[i].x - r.x) / r.w, (shape_[i].y - r.y) / r.h};
            }
            toPixels(shape_, s.toPixels);
            painter_.fillFan(pixels_, color, sprite->texture, &uv_);
        } else if (f > 0) {
            Rect dst;
            SDL_Rect src;
            linearFill(image, r, sprite->width, sprite->height, dst, src);
            if (src.w > 0 && src.h > 0)
                painter_.copy(sprite->texture, &src, dst, s.toPixels, color);
        }
    } else if (image.fill == Image::Fill::None && image.cornerRadius <= 0 &&
               !s.toPixels.rotated()) {
        if (image.verticalGradient) {
            painter_.fillGradientRect(s.toPixels.bounds(r), color, image.bottomColor * s.tint);
        } else {
            painter_.fillRect(s.toPixels.bounds(r), color);
        }
    } else {
        const int segments = Shapes::cornerSegments(image.cornerRadius * scale);
        switch (image.fill) {
            case Image::Fill::None:
                Shapes::roundedRect(r, image.cornerRadius, segments, shape_);
                break;
            case Image::Fill::Horizontal:
                Shapes::roundedRect(r, image.cornerRadius, segments, shape_);
                Shapes::clipHalfPlane(shape_, {1, 0}, r.x + r.w * f, scratch_);
                break;
            case Image::Fill::Vertical:
                Shapes::roundedRect(r, image.cornerRadius, segments, shape_);
                Shapes::clipHalfPlane(shape_, {0, -1}, -(r.y + r.h * (1 - f)), scratch_);
                break;
            case Image::Fill::Radial:
                Shapes::radialFan(r, image.cornerRadius, f, image.fillClockwise, shape_);
                break;
        }
        toPixels(shape_, s.toPixels);
        if (image.fill == Image::Fill::Radial) {
            painter_.fillPie(pixels_, color);
        } else {
            painter_.fillConvex(pixels_, color, true);
        }
    }
    if (image.outlineWidth > 0) {
        float radius = image.sprite.empty() ? image.cornerRadius : 0;
        drawOutline(r, radius, image.outlineWidth, image.outlineColor * s.tint, s);
    }
}

void SdlRenderer::drawOutline(const Rect& r, float radius, float width, Color color,
                              const State& s) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    // Stops the inner rectangle from turning inside out: for a 100 x 40 box, width 30 becomes 20
    // and the inner height 0.
    width = std::min(width, std::min(r.w, r.h) / 2);
    // Both outlines use this one count, since fillRing needs as many points in each.
    const int segments = Shapes::cornerSegments(radius * s.toPixels.scale());
    Rect in{r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width};
    Shapes::roundedRect(r, radius, segments, shape_);
    // A tiny inner radius keeps the two outlines' points in step when the inner one is square.
    float innerRadius = radius > 0 ? std::max(radius - width, 1e-3f) : 0;
    Shapes::roundedRect(in, innerRadius, segments, inner_);
    toPixels(inner_, s.toPixels);
    // toPixels writes only to pixels_, so the inner outline is swapped away before the outer one
    // is mapped.
    innerPixels_.swap(pixels_);
    toPixels(shape_, s.toPixels);
    painter_.fillRing(pixels_, innerPixels_, color);
}

// An amber ring just outside the focused button, edged in the card text's navy so that it
// shows on the dark background and on a white card alike.
void SdlRenderer::drawFocusRing(Engine& engine, Vec2 drawable) {
    static constexpr Color kRing = Color::literal("#FFBB44");
    static constexpr Color kEdge = Color::literal("#1B2A49");
    constexpr float kWidth = FocusRing::kWidth, kEdgeWidth = 3;
    const Node* focused = engine.widgets().focused();
    if (!focused) return;
    const Node* root = focused;
    while (root->parent()) root = root->parent();
    const Canvas* canvas = root->getComponent<Canvas>();
    if (!canvas) return;
    Letterbox lb = Letterbox::fit(canvas->referenceResolution, drawable);
    State s{canvasToPixels(lb), Color::white(), lb.area()};
    painter_.setClip(s.clip);
    const FocusRing::Shape shape = FocusRing::of(*focused);
    const Rect& ring = shape.outer;
    drawOutline(ring, shape.radius, kWidth, kRing, s);
    Rect inner{ring.x + kWidth, ring.y + kWidth, ring.w - 2 * kWidth, ring.h - 2 * kWidth};
    drawOutline(inner, std::max(shape.radius - kWidth, 0.0f), kEdgeWidth, kEdge, s);
    Rect outer{ring.x - kEdgeWidth, ring.y - kEdgeWidth, ring.w + 2 * kEdgeWidth,
               ring.h + 2 * kEdgeWidth};
    drawOutline(outer, shape.radius + kEdgeWidth, kEdgeWidth, kEdge, s);
}

void SdlRenderer::drawPlaceholder(const Rect& r, const State& s) {
    // Magenta and black checks: impossible to miss, impossible to mistake for art.
    constexpr int kCells = 4;
    // Only the tint's alpha is used: the checks fade with the node but keep their colours under a
    // disabled button's tint.
    const Color magenta = Color{1, 0, 1, 1} * Color{1, 1, 1, s.tint.a};
    const Color dark = Color{0.1f, 0, 0.1f, 1} * Color{1, 1, 1, s.tint.a};
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            Rect cell{r.x + r.w * x / kCells, r.y + r.h * y / kCells, r.w / kCells, r.h / kCells};
            Shapes::roundedRect(cell, 0, 1, shape_);
            toPixels(shape_, s.toPixels);
            // Smoothing is off because neighbouring cells share edges, and faded edges would show
            // as seams.
            painter_.fillConvex(pixels_, (x + y) % 2 ? dark : magenta, false);
        }
    }
}

void SdlRenderer::drawText(const Text& text, const Node& node, const State& s, std::size_t item) {
    if (text.text.empty()) return;
    const RectTransform& rt = node.rect;
    Vec2 box = rt.local.size();
    const float size = text.fittedFontSize(box);
    TextMetricsQuery q{text.font, size, text.lineSpacing, text.wrap, box.x};
    const float pixelsPerUnit = atRest(s.toPixels.scale() * rt.worldScale.y, s.motion);
    // Set at the whole pixel size at or just under the one asked for and drawn texel to pixel:
    // crisp, never wider than laid out, and unfiltered like the pictures beside it (one
    // drawing state for the driver to compile).
    const int px = static_cast<int>(std::floor(size * pixelsPerUnit + 0.01f));
    if (px < 1) return;
    const Vec2 measured = texts_.measure(q, text.text);
    const Vec2 ws = rt.worldScale;
    // Left out before it is set, the costly part, when its box grown by what the measured
    // text overflows and a line's padding lies under a cover.
    const float reach = std::max({measured.x - box.x, measured.y - box.y, 0.0f}) + size;
    if (hidden(item, s.toPixels.bounds(grown(rt.world, reach * std::max(ws.x, ws.y))), false))
        return;
    Vec2 align = alignmentFraction(text.alignment);
    const SdlTextCache::Block* block = texts_.block(q, text.text, px, align.x);
    if (!block) return;
    // The laid-out height, shrunk as the text was to a whole pixel size.
    const float height = measured.y * static_cast<float>(px) / (size * pixelsPerUnit);
    const float unitsPerTexel = 1 / pixelsPerUnit;
    Vec2 blockSize{static_cast<float>(block->width) * unitsPerTexel,
                   static_cast<float>(block->height) * unitsPerTexel};
    Vec2 local{(box.x - blockSize.x) * align.x,
               (box.y - height) * align.y - block->padTop * unitsPerTexel};
    Rect target{rt.world.x + local.x * ws.x, rt.world.y + local.y * ws.y, blockSize.x * ws.x,
                blockSize.y * ws.y};
    painter_.setClip(s.clip);
    painter_.copy(block->texture, nullptr, target, s.toPixels, text.color * s.tint, true);
}

void SdlRenderer::drawLabels(Engine& engine, Vec2 drawable) {
    for (const auto& label : engine.labels().labels()) {
        // Each label is placed and sized in the units of the canvas it names.
        Letterbox lb = Letterbox::fit(label.canvas, drawable);
        if (lb.scale <= 0) continue;
        painter_.setClip(lb.area());
        TextMetricsQuery q{"body", label.size, 1, false, 0};
        int px = static_cast<int>(std::lround(label.size * lb.scale));
        const SdlTextCache::Block* block = texts_.block(q, label.text, px, 0);
        if (!block) continue;
        float unitsPerTexel = label.size / static_cast<float>(px);
        const float pad = label.size / 4;
        Rect target{label.position.x + pad, label.position.y + pad - block->padTop * unitsPerTexel,
                    static_cast<float>(block->width) * unitsPerTexel,
                    static_cast<float>(block->height) * unitsPerTexel};
        if (label.plate.a > 0) {
            Rect plate{label.position.x, label.position.y, target.w + 2 * pad,
                       label.size * 1.25f + 2 * pad};
            painter_.fillRect(canvasToPixels(lb).bounds(plate), label.plate);
        }
        painter_.copy(block->texture, nullptr, target, canvasToPixels(lb), label.color, true);
    }
}

}  // namespace eng
