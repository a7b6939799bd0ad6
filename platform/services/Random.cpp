#include "platform/services/Random.h"

#include <random>

namespace eng {

struct Random::Generator {
    std::mt19937_64 engine;
};

Random::Random(std::uint64_t seed) : generator_(std::make_unique<Generator>()) {
    reseed(seed);
}
Random::~Random() = default;

std::uint64_t Random::freshSeed() {
    return std::random_device{}();
}

void Random::reseed(std::uint64_t seed) {
    generator_->engine.seed(seed);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(generator_->engine);
}

float Random::value() {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    return dist(generator_->engine);
}

}  // namespace eng
