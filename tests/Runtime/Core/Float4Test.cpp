#include "Runtime/Core/Float4.h"
#include "Runtime/Render/Color32.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Bytes from floats must round as std::lround does; adding a half in float would
// not (0.49999997f + 0.5f rounds up to 1). Each half-way value and its neighbours.
TEST(Float4Test, RoundingToBytesMatchesLround) {
    for (int k = 0; k < 256; ++k) {
        const float half = static_cast<float>(k) + 0.5f;
        for (float v :
             {static_cast<float>(k), std::nextafter(half, 0.0f), half, std::nextafter(half, 300.0f)}) {
            const long want = std::lround(v);
            EXPECT_EQ(rt::RoundHalfUp(rt::Splat(v))[2], want) << v;
            const float share = v / 255.0f; // as pictures hand their channels over
            EXPECT_EQ(rt::Color32::ToByte(share), std::lround(rt::Clamp01(share) * 255.0f)) << share;
        }
    }
}

TEST(Float4Test, BytesGoToFloatsAndBack) {
    const rt::Color32 c{0, 7, 128, 255};
    const rt::Float4 f = rt::BytesToFloat4(&c);
    EXPECT_EQ(f[0], 0.0f);
    EXPECT_EQ(f[1], 7.0f);
    EXPECT_EQ(f[2], 128.0f);
    EXPECT_EQ(f[3], 255.0f);
    rt::Color32 back;
    rt::StoreBytes(&back, __builtin_convertvector(f, rt::Int4));
    EXPECT_EQ(back, c);
}

} // namespace
