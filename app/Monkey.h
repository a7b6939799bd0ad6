#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "platform/core/InputEvent.h"

namespace eng {
class Engine;
}

// Seeded random input against the running game: taps on visible buttons and on random
// points, drags, Back, keys, focus and background changes, clock jumps and waits. The same
// seed on the same game gives the same run.
class Monkey {
  public:
    // Runs one frame with the given events; false once the game has quit.
    using StepFrame = std::function<bool(std::vector<eng::InputEvent>)>;

    Monkey(eng::Engine& engine, StepFrame step, std::uint64_t seed)
        : engine_(engine), step_(std::move(step)), random_(seed) {}
    // Up to `events` events; the number done (fewer when the game quits).
    int run(int events);

  private:
    bool next();
    bool tapButton();
    bool tapAt(eng::Vec2 p);
    bool drag();
    bool frames(int count);
    int uniform(int lo, int hi);  // [lo, hi]
    eng::Vec2 randomPoint();

    eng::Engine& engine_;
    StepFrame step_;
    std::mt19937_64 random_;
};
