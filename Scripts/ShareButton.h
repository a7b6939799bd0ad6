#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// Shares a short text with the store page address. On a desktop the share sheet is the
// clipboard, and a notice says the text was copied.
class ShareButton : public eng::Component {
  public:
    void ClickShare();
    eng::Routine TakeScreenshotAndShare();
};
