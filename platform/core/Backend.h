#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ExpectedPicture.h"
#include "platform/base/TextMetricsQuery.h"
#include "platform/base/Vec2.h"
#include "platform/core/InputEvent.h"
#include "platform/core/ReferenceResolution.h"

namespace eng {

class AudioService;
class Engine;

// What the engine needs from a front end: events in, pictures out, and the few services
// that depend on the machine. The headless backend is the dummy device of tests.
class Backend {
  public:
    virtual ~Backend() = default;

    // Appends this frame's events.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    // Draws the frame (after layout) and shows it.
    virtual void render(Engine& engine) = 0;
    // The pixels the canvases are letterboxed onto; with no window, the reference canvas.
    virtual Vec2 screenSize() const { return kReferenceResolution; }
    // Size of the text block in canvas units.
    virtual Vec2 measureText(const TextMetricsQuery& query, std::string_view text) const = 0;
    // Natural size of a sprite in canvas units, or nothing when it does not exist.
    virtual std::optional<Vec2> spriteSize(std::string_view spritePath) = 0;
    // Pictures the game will soon draw, replacing the last list: a front end that makes
    // pictures on demand may make these in frames with time to spare. None: nothing to do.
    virtual void expectPictures(std::span<const ExpectedPicture> pictures) { (void)pictures; }
    // Writes a PNG of what the window shows; false with a reason when it cannot.
    virtual bool screenshot(const std::string& file, std::string& error) = 0;
    // The system's preferred language as an ISO 639 code ("es", "en", "pt"...).
    virtual std::string systemLanguage() const = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void setClipboard(const std::string& text) = 0;
    // The sound device, or a silent stand-in that still keeps time.
    virtual AudioService& audio() = 0;
    // True when frames must follow the wall clock (a window), false when they may run as
    // fast as the machine allows.
    virtual bool realTime() const = 0;
};

}  // namespace eng
