#pragma once
// A pixel as four bytes in memory order red, green, blue, alpha (straight alpha).
#include "Runtime/Core/Math.h"

#include <cstdint>

namespace rt {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color32&) const = default;

    // Rounds halves up, as std::lround does for these values: adding the half in
    // double is exact, so truncating gives the same byte without a library call.
    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(Clamp01(v) * 255.0f) + 0.5));
    }
    static Color32 From(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

static_assert(sizeof(Color32) == 4, "pixels are packed four bytes");

} // namespace rt
