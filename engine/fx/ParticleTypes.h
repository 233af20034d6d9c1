#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace Engine {

// A value fixed or drawn uniformly between two bounds each time a particle is born.
struct MinMaxFloat {
    float min = 0;
    float max = 0;

    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a constant is a range
    constexpr MinMaxFloat(float low, float high) : min(low), max(high) {}
    bool isConstant() const { return min == max; }
    // Draws from Engine::Random only when the bounds differ, so constants never shift a seeded run.
    float Sample() const;
};

// A colour fixed or blended between two colours by one random amount.
struct MinMaxColor {
    Color min = Color::White();
    Color max = Color::White();

    constexpr MinMaxColor() = default;
    constexpr MinMaxColor(Color constant) : min(constant), max(constant) {}  // NOLINT
    constexpr MinMaxColor(Color low, Color high) : min(low), max(high) {}
    Color Sample() const;
};

// Piecewise-linear value over a particle's normalised age (0 at birth, 1 at death). No keys: 1.
struct FloatCurve {
    struct Key {
        float time = 0;
        float value = 1;
    };
    std::vector<Key> keys;  // by ascending time

    float Evaluate(float t) const;
    static FloatCurve Linear(float from, float to) { return {{{0, from}, {1, to}}}; }
};

// Piecewise-linear colour over a particle's normalised age. No keys: white.
struct ColorGradient {
    struct Key {
        float time = 0;
        Color color = Color::White();
    };
    std::vector<Key> keys;  // by ascending time

    Color Evaluate(float t) const;
    static ColorGradient Linear(Color from, Color to) { return {{{0, from}, {1, to}}}; }
};

// `count` particles at `time` seconds into each cycle of the system, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    int count = 1;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleShape {
    Point,   // all from the centre, in every direction
    Circle,  // from inside a disc of `radius` (its rim only when `emitFromEdge`), straight outward
    Cone,    // from a segment of width 2 x `radius` across local y, within `angle` degrees of local up
    Box,     // from inside a box of `boxSize`, straight up
};

enum class ParticleSpace { Local, World };

}  // namespace Engine
