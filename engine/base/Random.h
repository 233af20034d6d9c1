#pragma once
#include <cstdint>
#include <random>

namespace Engine {

// Every random draw of the game comes from this one generator, so a seed replays a whole run.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static std::mt19937_64& Generator();
};

}  // namespace Engine
