#include "platform/ui/TemplatePictures.h"

#include <algorithm>

#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

namespace eng {

void TemplatePictures::add(Engine& engine, std::string_view templatePath,
                           std::vector<ExpectedPicture>& out, Vec2 parentSize) {
    SceneLoader loader(engine);
    auto tree = loader.buildTemplate(templatePath);
    if (!tree) {
        Log::warning("no pictures to make ahead for \"" + std::string(templatePath) +
                     "\": " + loader.error());
        return;
    }
    walk(engine, *tree, parentSize, {1, 1}, out);
}

void TemplatePictures::walk(Engine& engine, const Node& node, Vec2 parentSize, Vec2 scale,
                            std::vector<ExpectedPicture>& out) {
    if (!node.activeSelf()) return;
    const Rect local = node.rect.computeLocal(parentSize);
    scale = scale * node.rect.scale;
    if (const auto* image = node.getComponent<Image>(); image && !image->sprite.empty()) {
        Vec2 size = Vec2{local.w, local.h} * scale;
        if (auto natural = engine.backend().spriteSize(image->sprite);
            image->preserveAspect && natural && natural->x > 0 && natural->y > 0) {
            const float k = std::min(size.x / natural->x, size.y / natural->y);
            size = *natural * k;
        }
        out.push_back({image->sprite, size});
    }
    for (const auto& child : node.children()) walk(engine, *child, {local.w, local.h}, scale, out);
}

}  // namespace eng
