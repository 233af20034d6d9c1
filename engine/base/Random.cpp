/*
 * Draws every number from one generator, built on first use with a fixed seed, so an unseeded run
 * starts from the same state.
 */
#include "engine/base/Random.h"

namespace Engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 generator{20261223u};
    return generator;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Gen().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(Gen());
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Generator() { return Gen(); }

}  // namespace Engine
