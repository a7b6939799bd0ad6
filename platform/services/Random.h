#pragma once

#include <cstdint>
#include <random>

namespace eng {

// Uniform random numbers; a fixed seed makes every draw repeatable.
class Random {
  public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    // Uniform over [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform over [0, 1).
    float value();

  private:
    std::mt19937_64 engine_;
};

}  // namespace eng
