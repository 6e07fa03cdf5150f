#pragma once
// The game's random numbers: one seedable generator for the whole run.
#include "Runtime/Core/Math.h"

#include <cstdint>
#include <random>

namespace rt {

// The generator's whole state.
struct RandomState {
    std::mt19937_64 engine;
};

class Random final {
public:
    static void Seed(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    static float Value(); // [0, 1]
    static Vec2 InsideUnitCircle();
    static bool Chance(float probability) { return Value() < probability; }

    // The state now, and the same put back: a driver outside the game (a test's
    // pilot) may draw between the two without moving the game's numbers on.
    static RandomState Capture();
    static void Restore(const RandomState& state);
};

} // namespace rt
