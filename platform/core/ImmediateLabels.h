#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace eng {

// Texts drawn over everything for one frame only (the frame-rate overlay): added during
// the frame's update, drawn after the tree, dropped when the next frame begins.
class ImmediateLabels {
  public:
    struct Label {
        Vec2 position;  // top-left, canvas units
        std::string text;
        float size = 32;
        Color color = Color::white();
    };

    void add(Vec2 position, std::string text, float size = 32, Color color = Color::white()) {
        labels_.push_back({position, std::move(text), size, color});
    }
    const std::vector<Label>& labels() const { return labels_; }
    void clear() { labels_.clear(); }

  private:
    std::vector<Label> labels_;
};

}  // namespace eng
