#include "Runtime/Core/Random.h"

#include <cmath>
#include <random>

namespace rt {

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(20261222);
    return engine;
}
} // namespace

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }
RandomState Random::Capture() { return {Engine()}; }
void Random::Restore(const RandomState& state) { Engine() = state.engine; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    std::uint64_t bits = Engine()() >> 40;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
    // x is drawn before y; rejection keeps the point uniform inside the disc.
    for (;;) {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f)
            return {x, y};
    }
}

} // namespace rt
