#pragma once

namespace eng {

// Tells the page the language the game is shown in (ShownLanguage), so that the page's own
// words and its language for screen readers follow the game's.
class PageLanguage {
  public:
    static void follow();
};

}  // namespace eng
