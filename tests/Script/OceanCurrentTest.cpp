// An ocean current pushes the fish inside it and gives them their own velocity back.
#include "Script/OceanCurrent.h"
#include "PlayField.h"

namespace {

using gametest::PlayField;

class OceanCurrentTest : public PlayField {
protected:
    // The box is centred on the given point, so a width of 4 at x 0 covers -2 to 2.
    game::OceanCurrent& Current(rt::Vec2 at, rt::Vec2 size, rt::Vec2 direction, float strength) {
        auto& o = host.scene().CreateObject("Current");
        o.transform().SetPosition(at);
        o.AddComponent<rt::BoxCollider>(size);
        auto& c = o.AddComponent<game::OceanCurrent>();
        c.direction = direction;
        c.currentStrength = strength;
        return c;
    }
};

TEST_F(OceanCurrentTest, AFishEnteringStayingAndLeavingGetsItsOwnVelocityBackExactly) {
    struct Case {
        rt::Vec2 direction;
        float strength;
        rt::Vec2 push;
    };
    // The push is the direction brought to length 1, times the strength: {0, 2} at 1.5 gives {0,
    // 1.5}, and {3, 4} has length 5, so strength 5 gives {3, 4}. A zero direction has no length to
    // divide by and must give zero.
    const Case cases[] = {
        {{0, 2}, 1.5f, {0, 1.5f}},
        {{3, 4}, 5, {3, 4}},
        {{0, 0}, 2, {0, 0}}, // no push, but the fish is still held at its own velocity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.direction.x << ", " << c.direction.y);
        auto& current = Current({0, 0}, {4, 40}, c.direction, c.strength);
        // The fish's front edge starts at -3.5 and reaches the current at -2 after 0.6 seconds.
        // Even with the push of 3 its centre is only near x 1 when checked, still inside, and the
        // height of 40 leaves room for the upward drift.
        auto& fish = MakeFish(1, {-4, 0}, 2.5f, true);
        auto* body = fish.GetComponent<rt::PhysicsBody>();
        Frames(2);
        EXPECT_EQ(body->velocity(), (rt::Vec2{2.5f, 0}));
        Seconds(1.2f); // inside
        EXPECT_EQ(current.fishInside(), 1u);
        const rt::Vec2 v = body->velocity();
        EXPECT_NEAR(v.x, 2.5f + c.push.x, 1e-4f);
        EXPECT_NEAR(v.y, c.push.y, 1e-4f);
        body->SetVelocity({-9, 9}); // another change lasts one step at most
        Frames(1);
        EXPECT_NEAR(body->velocity().x, 2.5f + c.push.x, 1e-4f);
        fish.transform().SetPosition(rt::Vec2{10, 0}); // out
        Frames(2);
        EXPECT_EQ(current.fishInside(), 0u);
        // Compared exactly: the velocity from before the entry comes back, untouched by the push
        // or by the {-9, 9} set inside.
        EXPECT_EQ(body->velocity(), (rt::Vec2{2.5f, 0}));
        host.scene().DestroyImmediate(fish.object());
        host.scene().DestroyImmediate(current.object());
    }
}

TEST_F(OceanCurrentTest, DisabledItPushesNothingAndADestroyedFishIsDropped) {
    auto& current = Current({0, 0}, {10, 10}, {1, 0}, 3);
    auto& fish = MakeFish(1, {0, 0}, 1, true);
    Frames(3);
    current.SetEnabled(false);
    // Puts the fish at its own speed by hand. A current still at work would bring it to 1 + 3 = 4
    // within the two frames.
    fish.GetComponent<rt::PhysicsBody>()->SetVelocity({1, 0});
    Frames(2);
    EXPECT_EQ(fish.GetComponent<rt::PhysicsBody>()->velocity(), (rt::Vec2{1, 0}));
    current.SetEnabled(true);
    // The fish is destroyed while inside and never swims out, so the current has to drop it
    // without a normal exit.
    host.scene().DestroyImmediate(fish.object());
    Frames(2);
    EXPECT_EQ(current.fishInside(), 0u);
}

} // namespace
