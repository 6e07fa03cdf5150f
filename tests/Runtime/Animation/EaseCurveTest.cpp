#include "Runtime/Animation/EaseCurve.h"

#include <gtest/gtest.h>

namespace {

struct CurveCase {
    float ta, ya, tb, yb;
    float t;
    float expected; // worked out by hand from ya + (yb − ya)(3s² − 2s³)
};

TEST(EaseCurveTest, EasesBetweenTheKeysAndHoldsOutside) {
    const CurveCase cases[] = {
        // Rising from (0, 0) to (1, 1): before, at, between, after.
        {0, 0, 1, 1, -1, 0},
        {0, 0, 1, 1, 0, 0},
        {0, 0, 1, 1, 0.25f, 0.15625f},
        {0, 0, 1, 1, 0.5f, 0.5f},
        {0, 0, 1, 1, 0.75f, 0.84375f},
        {0, 0, 1, 1, 1, 1},
        {0, 0, 1, 1, 1.5f, 1},
        // Falling, as the fade-out scale does.
        {0, 1, 1, 0.3f, 0.5f, 0.65f},
        {0, 1, 1, 0.3f, 0.25f, 0.890625f},
        {0, 1, 1, 0.3f, 3, 0.3f},
        // Keys away from 0 and 1: s is measured between them.
        {2, 10, 4, 20, 1, 10},
        {2, 10, 4, 20, 2.5f, 11.5625f},
        {2, 10, 4, 20, 3, 15},
        {2, 10, 4, 20, 5, 20},
        // Both keys at one time: a step there, the first value up to and at it.
        {1, 2, 1, 5, 0.5f, 2},
        {1, 2, 1, 5, 1, 2},
        {1, 2, 1, 5, 1.01f, 5},
        // The second key before the first: still a step at the first key, no easing.
        {1, 2, 0, 5, -1, 2},
        {1, 2, 0, 5, 0.5f, 2},
        {1, 2, 0, 5, 1, 2},
        {1, 2, 0, 5, 1.5f, 5},
    };
    for (const CurveCase& c : cases) {
        rt::EaseCurve curve(c.ta, c.ya, c.tb, c.yb);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f)
            << "keys (" << c.ta << ", " << c.ya << ") (" << c.tb << ", " << c.yb << ") at " << c.t;
    }
    EXPECT_FLOAT_EQ(rt::EaseCurve().Evaluate(0.5f), 0.5f) << "the default runs from (0, 0) to (1, 1)";
}

} // namespace
