#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vec2.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/ui/Alignment.h"

namespace eng {

// UTF-8 text in one of the shipped fonts ("title": rounded, for titles and numbers; "body").
class Text : public Component {
  public:
    std::string text;
    std::string font = "body";
    float fontSize = 40;
    Color color{0.106f, 0.165f, 0.286f, 1};  // card text #1B2A49
    Alignment alignment = Alignment::Center;
    bool wrap = true;
    float lineSpacing = 1;
    // Shrinks the size (down to minFontSize) until the text fits its rectangle.
    bool bestFit = false;
    float minFontSize = 28;
    bool raycastTarget = false;

    // Size of the text block when set at `width` (wrapping) or on one line.
    Vec2 preferredSize(float width) const;
    // The size actually drawn: fontSize, or less with bestFit.
    float fittedFontSize(Vec2 box) const;
    bool blocksPointer() const override { return raycastTarget; }

    // Runs whenever a text comes into view: woken on an active node (a scene, a template) or
    // activated later. The game puts it in the current language there; none by default.
    static std::function<void(Text&)> appearHook;
    void onEnable() override;

    // Sets the first text at or under `node`, inactive ones included; nothing without one.
    static void setFirstUnder(Node* node, const std::string& value);
};

}  // namespace eng
