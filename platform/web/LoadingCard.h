#pragma once

namespace eng {

// The page's loading card, shown over the canvas until the game's first frame is on it.
class LoadingCard {
  public:
    // The first frame is drawn: the card goes and the canvas shows.
    static void close();
};

}  // namespace eng
