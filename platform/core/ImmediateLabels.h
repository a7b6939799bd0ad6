#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vec2.h"
#include "platform/core/ReferenceResolution.h"

namespace eng {

// Texts drawn over everything for one frame only (the frame-rate overlay): added during
// the frame's update, drawn after the tree, dropped when the next frame begins.
class ImmediateLabels {
  public:
    struct Label {
        Vec2 position;  // top-left, in the units of `canvas`
        std::string text;
        float size = 32;
        Color color = Color::white();
        Vec2 canvas = kReferenceResolution;  // the resolution of the canvas it is placed in
        // Drawn behind the text, a quarter of the size wider on each side, so that the label
        // reads on any screen; fully transparent for none.
        Color plate{0, 0, 0, 0};
    };

    void add(Vec2 position, std::string text, float size = 32, Color color = Color::white(),
             Vec2 canvas = kReferenceResolution, Color plate = Color{0, 0, 0, 0}) {
        labels_.push_back({position, std::move(text), size, color, canvas, plate});
    }
    const std::vector<Label>& labels() const { return labels_; }
    void clear() { labels_.clear(); }

  private:
    std::vector<Label> labels_;
};

}  // namespace eng
