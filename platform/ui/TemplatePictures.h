#pragma once

#include <string_view>
#include <vector>

#include "platform/base/ExpectedPicture.h"
#include "platform/base/Vec2.h"
#include "platform/core/ReferenceResolution.h"

namespace eng {

class Engine;
class Node;

// The pictures a template draws once open at rest in a parent of `parentSize` (a canvas),
// at their drawn size: what to make before a popup opens. The template is built, not woken.
class TemplatePictures {
  public:
    static void add(Engine& engine, std::string_view templatePath,
                    std::vector<ExpectedPicture>& out, Vec2 parentSize = kReferenceResolution);

  private:
    static void walk(Engine& engine, const Node& node, Vec2 parentSize, Vec2 scale,
                     std::vector<ExpectedPicture>& out);
};

}  // namespace eng
