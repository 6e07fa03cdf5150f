/*
 * Drives one fish on the shared play field and checks when it is removed, how speed boosts act on
 * its speed and how a current acts on its velocity. The tests step whole frames, since the body
 * moves at the fish's speed only after its first frame.
 */
#include "../PlayField.h"

namespace {

class FishTest : public gametest::PlayField {};

TEST_F(FishTest, LeavesOnlyBeyondTheBand) {
    struct Row {
        float x;
        bool stays;
    };
    // The limit itself is kept: 35 stays and 35.01 goes, on both sides.
    for (Row r : {Row{35, true}, Row{-35, true}, Row{35.01f, false}, Row{-35.01f, false}}) {
        game::Fish& fish = MakeFish(1, {r.x, 80}); // no limit upwards or downwards
        rt::Ref<game::Fish> ref(&fish);
        Frames(1);
        EXPECT_EQ(static_cast<bool>(ref), r.stays) << "x = " << r.x;
    }
}

TEST_F(FishTest, BoostsApplyToTheUnboostedSpeed) {
    game::Fish& fish = MakeFish(1, {}, 3);
    Frames(1);
    auto* body = fish.GetComponent<rt::PhysicsBody>();
    EXPECT_EQ(body->velocity(), (rt::Vec2{3, 0}));
    fish.ApplySpeedBoost(2);
    // Two boosts of 2 give 3 * 2 = 6, not 12: each starts from the unboosted 3.
    fish.ApplySpeedBoost(2);
    EXPECT_FLOAT_EQ(fish.moveSpeed, 6);
    EXPECT_EQ(body->velocity(), (rt::Vec2{6, 0}));
    fish.RestoreOriginalSpeed();
    EXPECT_FLOAT_EQ(fish.moveSpeed, 3);
    EXPECT_EQ(fish.GetSpeedBoostMultiplier(), 1.0f);
}

TEST_F(FishTest, ABoostBeforeTheFirstFrameIsHeldUntilStartUp) {
    game::Fish& fish = MakeFish(1, {}, 2);
    fish.moveRight = false;
    fish.ApplySpeedBoost(1.5f);
    EXPECT_TRUE(fish.hasPendingBoost());
    Frames(1);
    EXPECT_FALSE(fish.hasPendingBoost());
    EXPECT_EQ(fish.GetComponent<rt::PhysicsBody>()->velocity(), (rt::Vec2{-3, 0}));
    fish.RestoreOriginalSpeed();
    EXPECT_FLOAT_EQ(fish.moveSpeed, 2) << "the unboosted speed is the template's, not the boosted one";
}

TEST_F(FishTest, LeavingACurrentRestoresItsOwnVelocity) {
    game::Fish& fish = MakeFish(1, {}, 2);
    Frames(1);
    auto* body = fish.GetComponent<rt::PhysicsBody>();
    fish.SetCurrentForce({0, 1});
    EXPECT_EQ(body->velocity(), (rt::Vec2{2, 1}));
    // Clearing rebuilds the velocity from speed and direction. Merely subtracting the force would
    // leave (-7, 2).
    body->SetVelocity({-7, 3}); // knocked about meanwhile
    fish.ClearCurrentForce();
    EXPECT_EQ(body->velocity(), (rt::Vec2{2, 0}));
    fish.SetDirection(false);
    EXPECT_EQ(body->velocity(), (rt::Vec2{-2, 0}));
    EXPECT_FALSE(fish.GetComponent<rt::SpriteRenderer>()->flipX) << "mirrored only when swimming right";
}

} // namespace
