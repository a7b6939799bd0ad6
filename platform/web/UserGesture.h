#pragma once

namespace eng {

// Whether the player has made a gesture on the page (a tap, a click, a key): the browser
// starts a page's sound only after one. The page notes it as it happens.
class UserGesture {
  public:
    static bool seen();
};

}  // namespace eng
