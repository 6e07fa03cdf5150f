// A rumble reaches the plugged-in output once, clamped to what the motors take;
// pulses of nothing, and every pulse while nothing is plugged in, go nowhere.
#include "Runtime/Input/Rumble.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(RumbleTest, PulsesReachTheOutputClampedAndEmptyOnesDoNot) {
    std::vector<rt::Rumble::Pulse> played;
    rt::Rumble::Play(1, 1); // nothing plugged in: nowhere, and no fault
    rt::Rumble::SetOutput([&](const rt::Rumble::Pulse& p) { played.push_back(p); });
    ASSERT_TRUE(rt::Rumble::HasOutput());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float strength, seconds;
        bool played;
        float playedStrength, playedSeconds;
    } cases[] = {
        {0.5f, 0.2f, true, 0.5f, 0.2f}, {3, 0.2f, true, 1, 0.2f}, {1, 60, true, 1, rt::Rumble::kLongest},
        {0, 0.2f, false, 0, 0},         {-1, 0.2f, false, 0, 0},  {1, 0, false, 0, 0},
        {nan, 0.2f, false, 0, 0},       {1, nan, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strength << " for " << c.seconds << " s");
        played.clear();
        rt::Rumble::Play(c.strength, c.seconds);
        ASSERT_EQ(played.size(), c.played ? 1u : 0u);
        if (c.played) {
            EXPECT_EQ(played[0].strength, c.playedStrength);
            EXPECT_EQ(played[0].seconds, c.playedSeconds);
        }
    }
    rt::Rumble::SetOutput({});
    EXPECT_FALSE(rt::Rumble::HasOutput());
    played.clear();
    rt::Rumble::Play(1, 1);
    EXPECT_TRUE(played.empty());
}

} // namespace
