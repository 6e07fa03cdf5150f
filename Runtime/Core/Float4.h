#pragma once
// Four floats worked on lane by lane (a GCC and Clang vector type): each lane gets
// the very operation a lone float would, so code written with it gives the same bits
// as the scalar code it replaces, a pixel's four channels at a time.
#include <cstdint>
#include <cstring>

namespace rt {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

inline Float4 Splat(float v) { return Float4{v, v, v, v}; }

// std::clamp on each lane.
inline Float4 Clamp(Float4 v, Float4 lo, Float4 hi) {
    v = v < lo ? lo : v;
    return hi < v ? hi : v;
}

// Four packed floats in memory (a colour), at any alignment.
inline Float4 LoadFloat4(const void* from) {
    Float4 v;
    std::memcpy(&v, from, sizeof v);
    return v;
}
inline void StoreFloat4(void* to, Float4 v) { std::memcpy(to, &v, sizeof v); }

} // namespace rt
