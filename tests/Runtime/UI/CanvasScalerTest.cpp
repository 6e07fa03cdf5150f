/*
 * Feeds reference and screen sizes to a canvas scaler and compares the scale factor it returns:
 * the blended screen-to-reference ratio in one mode, the fixed factor in the other.
 */
#include "Runtime/UI/CanvasScaler.h"

#include <gtest/gtest.h>

namespace {

struct ScaleCase {
    rt::Vec2 reference;
    rt::Vec2 screen;
    float match;
    float expected;
};

// At 1600 x 600 against 800 x 600 the ratios are 2 and 1. Blending in log space at match 0.5 gives
// 2^0.5 * 1^0.5 = 1.414, where a plain average would give 1.5.
TEST(CanvasScalerTest, MatchBlendsWidthAndHeightRatiosInLogSpace) {
    const ScaleCase cases[] = {
        {{800, 600}, {1600, 1200}, 0, 2},
        {{800, 600}, {1600, 1200}, 0.5f, 2},
        {{800, 600}, {1600, 1200}, 1, 2},
        {{800, 600}, {1600, 600}, 0, 2},
        {{800, 600}, {1600, 600}, 1, 1},
        {{800, 600}, {1600, 600}, 0.5f, 1.41421356f},
        {{800, 600}, {400, 1200}, 0, 0.5f},
        {{800, 600}, {400, 1200}, 1, 2},
        {{800, 600}, {400, 1200}, 0.5f, 1},
        {{1920, 1080}, {1280, 720}, 0.5f, 2.0f / 3.0f},
        {{1920, 1080}, {1280, 720}, 0, 2.0f / 3.0f},
        {{1920, 1080}, {720, 1280}, 0.5f, 2.0f / 3.0f}, // portrait: sqrt(0.375 × 1.185)
    };
    for (const auto& k : cases) {
        rt::CanvasScaler s;
        s.scaleMode = rt::CanvasScaleMode::ScaleWithScreenSize;
        s.referenceResolution = k.reference;
        s.matchWidthOrHeight = k.match;
        EXPECT_NEAR(s.ScaleFactorFor(k.screen), k.expected, 1e-5f)
            << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
}

TEST(CanvasScalerTest, ConstantSizeAndBadReferences) {
    rt::CanvasScaler s;
    s.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(s.ScaleFactorFor({300, 200}), 1.5f);
    s.scaleMode = rt::CanvasScaleMode::ScaleWithScreenSize;
    // The scaler still carries scaleFactor 1.5 here, so the expected 1 shows that a bad reference
    // does not fall back to the constant factor.
    s.referenceResolution = {0, 600};
    EXPECT_FLOAT_EQ(s.ScaleFactorFor({300, 200}), 1) << "a zero reference must not divide by zero";
}

} // namespace
