#include "platform/ui/LayoutPass.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

template <class T>
T* enabledComponent(const Node& node) {
    T* c = node.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The trait test first: most nodes have none, and then no type test runs.
template <class T>
T* withTrait(const Node& node, unsigned trait) {
    return (node.layoutTraits() & trait) ? enabledComponent<T>(node) : nullptr;
}

}  // namespace

void LayoutPass::run(Engine& engine) {
    engine.forEachRoot([&](Node& root) {
        if (!root.activeSelf()) return;
        Vec2 size = kReferenceResolution;
        if (auto* canvas = enabledComponent<Canvas>(root)) {
            size = canvas->referenceResolution;
            root.rect.anchorMin = {0, 0};
            root.rect.anchorMax = {0, 0};
            root.rect.pivot = {0, 0};
            root.rect.anchoredPosition = {0, 0};
            root.rect.sizeDelta = size;
            root.rect.scale = {1, 1};
        }
        layoutNode(root, size, Rect{0, 0, size.x, size.y}, {1, 1});
    });
}

Vec2 LayoutPass::preferredSize(const Node& node) {
    Vec2 size = node.rect.sizeDelta;
    if (auto* group = withTrait<LayoutGroup>(node, Component::kLayoutGroup)) {
        size = group->preferredSize(node);
    } else if (auto* text = withTrait<Text>(node, Component::kFitter);
               text && enabledComponent<ContentSizeFitter>(node)) {
        size = text->preferredSize(node.rect.local.w > 0 ? node.rect.local.w : size.x);
    }
    if (auto* e = withTrait<LayoutElement>(node, Component::kLayoutElement)) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

void LayoutPass::fitContent(Node& node, Vec2 parentSize) {
    auto* fitter = withTrait<ContentSizeFitter>(node, Component::kFitter);
    if (!fitter) return;
    // The width a text wraps at comes from the rectangle before fitting.
    node.rect.local = node.rect.computeLocal(parentSize);
    Vec2 wanted;
    if (auto* group = withTrait<LayoutGroup>(node, Component::kLayoutGroup)) {
        wanted = group->preferredSize(node);
    } else if (auto* text = enabledComponent<Text>(node)) {
        wanted = text->preferredSize(node.rect.local.w);
    } else {
        return;
    }
    RectTransform& r = node.rect;
    Vec2 span = (r.anchorMax - r.anchorMin) * parentSize;
    if (fitter->fitWidth) r.sizeDelta.x = wanted.x - span.x;
    if (fitter->fitHeight) r.sizeDelta.y = wanted.y - span.y;
}

void LayoutPass::layoutNode(Node& node, Vec2 parentSize, const Rect& parentWorld,
                            Vec2 parentScale) {
    fitContent(node, parentSize);
    RectTransform& r = node.rect;
    r.local = r.computeLocal(parentSize);
    Vec2 pivotLocal = r.local.min() + r.local.size() * r.pivot;
    Vec2 worldPivot = parentWorld.min() + pivotLocal * parentScale;
    r.worldScale = parentScale * r.scale;
    Vec2 worldSize = r.local.size() * r.worldScale;
    Vec2 worldMin = worldPivot - worldSize * r.pivot;
    r.world = {worldMin.x, worldMin.y, worldSize.x, worldSize.y};
    if (auto* group = withTrait<LayoutGroup>(node, Component::kLayoutGroup)) group->arrange(node);
    for (const auto& child : node.children()) {
        if (child->activeSelf()) layoutNode(*child, r.local.size(), r.world, r.worldScale);
    }
}

}  // namespace eng
