#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// Uniform random numbers; a fixed seed makes every draw repeatable. The generator is defined
// in the source file: <random> costs each unit that includes it a tenth of a second to
// compile, and the engine's header reaches most units.
class Random {
  public:
    explicit Random(std::uint64_t seed = freshSeed());
    ~Random();

    // A seed from the system's entropy source.
    static std::uint64_t freshSeed();
    void reseed(std::uint64_t seed);
    // Uniform over [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform over [0, 1).
    float value();

  private:
    struct Generator;
    std::unique_ptr<Generator> generator_;
};

}  // namespace eng
