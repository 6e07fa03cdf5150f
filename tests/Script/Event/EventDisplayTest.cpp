/*
 * Checks what the event display shows: the popping picture, the two time bars and the timer text.
 * EventRig loads a small scene and steps it by a fixed amount; the tests either trigger an event
 * and count frames, or call the update methods directly with chosen values. The pop starts inside
 * TriggerEvent, while the countdown starts only when the Ready phase ends.
 */
#include "Script/Event/EventManager.h"

#include "tests/Script/Event/EventRig.h"

#include <gtest/gtest.h>

namespace {

using eventtest::EventRig;
using eventtest::RigOptions;
using game::GameEventType;

TEST(EventDisplayTest, ThePicturePopsFromATenthToSixTenthsEasingInAndOut) {
    RigOptions o;
    o.step = 0.05f;
    EventRig rig(o);
    rig.events().TriggerEvent(GameEventType::Mirror, "镜子", 20);
    EXPECT_TRUE(rig.image().object().activeSelf());
    // Scale after 0.15, 0.3 and 0.45 s: 0.1 + 0.5 e with e = 3t² − 2t³, t = elapsed / 0.6.
    rig.Frames(2);
    // TriggerEvent has already taken the first 0.05 s step, so two frames reach 0.15 s: t = 0.25,
    // e = 0.15625 and the scale is 0.178125.
    EXPECT_NEAR(rig.imageScale(), 0.178125f, 1e-4f);
    rig.Frames(3);
    EXPECT_NEAR(rig.imageScale(), 0.35f, 1e-4f);
    rig.Frames(3);
    EXPECT_NEAR(rig.imageScale(), 0.521875f, 1e-4f);
    rig.Frames(10);
    EXPECT_FLOAT_EQ(rig.imageScale(), 0.6f);
    rig.Frames(10);
    EXPECT_FLOAT_EQ(rig.imageScale(), 0.6f) << "stays";
}

TEST(EventDisplayTest, ANewTriggerRestartsThePopAndHidingResetsThePicture) {
    RigOptions o;
    o.step = 0.05f;
    EventRig rig(o);
    // t = 0.05 / 0.6 = 1/12 gives e = 0.019676, and 0.1 + 0.5 e = 0.109838.
    const float firstStep = 0.1098380f; // one 0.05 s step into the pop
    rig.events().TriggerEvent(GameEventType::Mirror, "镜子", 1);
    EXPECT_NEAR(rig.imageScale(), firstStep, 1e-5f);
    // Six steps in, the scale is 0.35, so a pop that merely carried on would miss the value
    // expected below.
    rig.Frames(5);
    rig.events().TriggerEvent(GameEventType::InvertMovement, "反向", 1);
    EXPECT_NEAR(rig.imageScale(), firstStep, 1e-5f);

    rig.FramesUntilIdle();
    // Hiding leaves the picture at scale 1, yet the next pop starts from a tenth again.
    EXPECT_FLOAT_EQ(rig.imageScale(), 1);
    EXPECT_FALSE(rig.image().object().activeSelf());
    rig.events().TriggerEvent(GameEventType::Mirror, "镜子", 1);
    EXPECT_NEAR(rig.imageScale(), firstStep, 1e-5f);
}

// The bars show remaining / configured, held to 0..1: 10 / 20 = 0.5, 30 / 20 gives 1 and -2 / 20
// gives 0. A configured duration of 0 gives an empty bar instead of a division by zero, a puzzle
// gives a full one and no event an empty one.
TEST(EventDisplayTest, BarsShowTheShareOfTheConfiguredDuration) {
    struct Case {
        GameEventType active;
        float configured; // the mirror's configured duration
        float remaining;
        float fraction;
    };
    const Case cases[] = {
        {GameEventType::Mirror, 20, 10, 0.5f}, {GameEventType::Mirror, 20, 30, 1},
        {GameEventType::Mirror, 20, -2, 0},    {GameEventType::Mirror, 0, 5, 0},
        {GameEventType::Puzzle, 20, 5, 1},     {GameEventType::None, 20, 5, 0},
    };
    EventRig rig;
    game::EventManager& em = rig.events();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::ToString(c.active)) + " D=" + std::to_string(c.configured) +
                     " left=" + std::to_string(c.remaining));
        em.activeType = c.active;
        em.mirrorDuration = c.configured;
        em.UpdateTimeBars(c.remaining);
        EXPECT_FLOAT_EQ(rig.bar1()->value(), c.fraction);
        EXPECT_FLOAT_EQ(rig.bar2()->value(), c.fraction);
    }
    em.activeType = GameEventType::None;
}

TEST(EventDisplayTest, AnEventTriggeredShorterThanConfiguredStartsWithHalfBars) {
    EventRig rig;
    game::EventManager& em = rig.events();
    em.TriggerEvent(GameEventType::Mirror, "镜子", 10); // configured: 20
    EXPECT_TRUE(rig.shown());
    EXPECT_EQ(rig.name(), "镜子");
    EXPECT_FLOAT_EQ(rig.bar1()->value(), 0.5f);
    rig.Frames(EventRig::kReadyFrames + 80); // 5 s into the countdown
    EXPECT_EQ(rig.timer(), "4.9");
    // The first countdown step runs in the last Ready frame, so 81 steps of 1/16 s have passed: 10
    // - 5.0625 = 4.9375.
    EXPECT_NEAR(rig.bar1()->value(), 4.9375f / 20, 1e-5f);
    EXPECT_FLOAT_EQ(rig.bar2()->value(), rig.bar1()->value());
}

TEST(EventDisplayTest, TheTimerShowsOneDecimal) {
    EventRig rig;
    // The nearest float to 9.95 lies just below it, hence 9.9. Negative values are printed as they
    // are, not held at zero.
    const std::pair<float, const char*> cases[] = {
        {5.04f, "5.0"}, {0, "0.0"}, {12.96f, "13.0"}, {9.95f, "9.9"}, {-1, "-1.0"}};
    for (const auto& [seconds, text] : cases) {
        rig.events().UpdateTimerUI(seconds);
        EXPECT_EQ(rig.timer(), text) << seconds;
    }
    rig.events().UpdateTimerUI(std::string("Ready..."));
    EXPECT_EQ(rig.timer(), "Ready...");
}

TEST(EventDisplayTest, AMissingBarIsReportedOnEveryUpdate) {
    struct Case {
        bool bar1, bar2;
        int warnings1, warnings2;
    };
    for (const Case& c : {Case{false, true, 1, 0}, Case{true, false, 0, 1}, Case{false, false, 1, 1}}) {
        RigOptions o;
        o.bar1 = c.bar1;
        o.bar2 = c.bar2;
        EventRig rig(o);
        // Only warnings from the single update below may count.
        rig.log().Clear();
        rig.events().UpdateTimerUI(3.0f);
        EXPECT_EQ(rig.log().Count("eventTimeBar1 为 null"), c.warnings1);
        EXPECT_EQ(rig.log().Count("eventTimeBar2 为 null"), c.warnings2);
        EXPECT_TRUE(!c.warnings1 || rig.log().ContainsAt(rt::LogLevel::Warning, "eventTimeBar1 为 null"));
        // The other bar is still set.
        if (rt::Slider* bar = c.bar1 ? rig.bar1() : rig.bar2()) {
            EXPECT_FLOAT_EQ(bar->value(), 0) << "idle: no event, empty bar";
        }
    }

    RigOptions o;
    o.bar2 = false;
    EventRig rig(o);
    rig.events().TriggerEvent(GameEventType::Mirror, "镜子", 20);
    // The last Ready frame already counts down, so nine more make ten. Showing the Ready text adds
    // no warning.
    rig.Frames(EventRig::kReadyFrames + 9); // ten countdown frames
    EXPECT_EQ(rig.log().Count("eventTimeBar2 为 null"), 11) << "ShowUI's update and ten countdown frames";
}

} // namespace
