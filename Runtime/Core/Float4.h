#pragma once
// Four floats worked on lane by lane (a GCC and Clang vector type): each lane gets
// the very operation a lone float would, so code written with it gives the same bits
// as the scalar code it replaces, a pixel's four channels at a time.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

using Float4 = float __attribute__((vector_size(16)));
using Int4 = std::int32_t __attribute__((vector_size(16)));
using Byte4 = std::uint8_t __attribute__((vector_size(4)));

inline Float4 Splat(float v) { return Float4{v, v, v, v}; }

// Each lane rounded to a whole number, halves up, as std::lround rounds values from
// 0 to 2^31: adding the half in double is exact, so truncating then rounds right.
inline Int4 RoundHalfUp(Float4 v) {
    using Double4 = double __attribute__((vector_size(32)));
    return __builtin_convertvector(__builtin_convertvector(v, Double4) + 0.5, Int4);
}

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
// Four bytes of memory (a Color32) as four floats.
inline Float4 BytesToFloat4(const void* from) {
#if defined(__SSE2__)
    int packed;
    std::memcpy(&packed, from, sizeof packed);
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero);
    return reinterpret_cast<Float4>(_mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero)));
#else
    Byte4 bytes;
    std::memcpy(&bytes, from, sizeof bytes);
    return __builtin_convertvector(bytes, Float4);
#endif
}

// Four whole numbers in 0..255 into four bytes of memory (a Color32).
inline void StoreBytes(void* to, Int4 v) {
#if defined(__SSE2__)
    // Two packing steps instead of taking the lanes apart one by one.
    const __m128i words = _mm_packs_epi32(reinterpret_cast<__m128i>(v), reinterpret_cast<__m128i>(v));
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(to, &bytes, sizeof bytes);
#else
    const Byte4 bytes = __builtin_convertvector(v, Byte4);
    std::memcpy(to, &bytes, sizeof bytes);
#endif
}

} // namespace rt
