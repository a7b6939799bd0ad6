#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// Shares a short text with the store page address. On a desktop the share sheet is the
// clipboard, and a notice says the text was copied.
class ShareButton : public eng::Component {
  public:
    // Every share of the game ends here: the text goes out and the same notice says so.
    static void Compartir(eng::Engine& engine, const std::string& text);
    void ClickShare();
    eng::Routine TakeScreenshotAndShare();
};
