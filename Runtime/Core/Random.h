#pragma once
// The game's random numbers: one seedable generator for the whole run.
#include "Runtime/Core/Math.h"

#include <cstdint>

namespace rt {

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
};

} // namespace rt
