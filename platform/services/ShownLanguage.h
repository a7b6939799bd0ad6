#pragma once

#include <string>

namespace eng {

// The language the game's texts are shown in (ISO 639: "es", "en", "pt"), for a host that
// follows it: the browser's page names it to screen readers and words its own hints in it.
class ShownLanguage {
  public:
    using Listener = void (*)(const std::string& code);

    // Empty until the game has chosen one.
    static const std::string& code();
    // The listener hears of each change, not of a repeat.
    static void set(const std::string& code);
    static void listen(Listener listener);
};

}  // namespace eng
