/*
 * Checks how a PhysicsBody answers to code: poses and velocities set directly, kinematic moves,
 * frozen axes, mass, and joining or leaving the world. The fixture owns one Host per test, builds
 * bodies with a circle collider and steps frames of 0.02 s. Many checks compare three views of a
 * place: the body, the object's transform and an overlap query, which must agree. Gravity is on
 * unless a test turns it off, and some tests rely on it.
 */
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace {

class PhysicsBodyTest : public ::testing::Test {
protected:
    // Gravity is left as it is; a test that needs a body at rest sets the world's gravity or the
    // body's gravityScale to zero.
    rt::PhysicsBody& Body(const std::string& name, rt::Vec2 at, const rt::PhysicsBodyDef& def = {}) {
        auto& o = host.scene().CreateObject(name);
        o.transform().SetPosition(at);
        auto& body = o.AddComponent<rt::PhysicsBody>(def);
        o.AddComponent<rt::CircleCollider>(0.5f);
        return body;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            host.Frame(0.02f);
    }
    // Asks the world rather than the transform, so it tells where the collider really is. Matching
    // by name lets other colliders lie at the same point.
    bool FoundAt(rt::Vec2 p, const std::string& name) {
        for (rt::Collider* c : world().OverlapCircleAll(p, 0.01f))
            if (c->name() == name)
                return true;
        return false;
    }
    rt::PhysicsWorld& world() { return rt::PhysicsWorld::Current(); }

    rt::Host host;
};

TEST_F(PhysicsBodyTest, SettingPoseAndVelocityFromCodeTakesEffectAtOnce) {
    world().SetGravity({0, 0});
    auto& body = Body("b", {0, 0});
    Run(1);
    // No frame runs between this call and the checks, so the transform and the query must both
    // follow at once, and the old place must be empty.
    body.SetPosition({3, 4});
    EXPECT_EQ(body.transform().position().xy(), rt::Vec2(3, 4));
    EXPECT_TRUE(FoundAt({3, 4}, "b"));
    EXPECT_FALSE(FoundAt({0, 0}, "b"));

    body.transform().SetPosition(rt::Vec2{-2, 1}); // moving the transform moves the body
    EXPECT_EQ(body.position(), rt::Vec2(-2, 1));
    EXPECT_TRUE(FoundAt({-2, 1}, "b"));

    body.SetRotation(90);
    EXPECT_FLOAT_EQ(body.transform().rotation(), 90);
    body.SetVelocity({5, 0});
    EXPECT_EQ(body.velocity(), rt::Vec2(5, 0));
    Run(1);
    // One frame at 5 units a second adds 0.1, so x goes from -2 to -1.9.
    EXPECT_NEAR(body.transform().position().x, -2 + 5 * 0.02f, 1e-5);
    EXPECT_FLOAT_EQ(body.transform().rotation(), 90) << "an unturned body keeps its exact degrees";
}

TEST_F(PhysicsBodyTest, BodyUnderAMovedParentFollowsOnTheNextStep) {
    world().SetGravity({0, 0});
    auto& parent = host.scene().CreateObject("parent");
    auto& child = host.scene().CreateObject("child", &parent);
    auto& body = child.AddComponent<rt::PhysicsBody>();
    child.AddComponent<rt::CircleCollider>(0.5f);
    Run(1);
    // Only the parent moves. The body has no velocity, so reaching x = 10 shows that the step took
    // over the new world position of its object.
    parent.transform().SetPosition(rt::Vec2{10, 0});
    Run(1);
    EXPECT_NEAR(body.position().x, 10, 1e-5);
    EXPECT_NEAR(child.transform().position().x, 10, 1e-5);
}

TEST_F(PhysicsBodyTest, KinematicMovePositionArrivesInOneStepAndIgnoresGravity) {
    auto& body = Body("k", {0, 0}, {.type = rt::BodyType::Kinematic});
    // A short move and one longer than Box2D lets a body travel in one step.
    for (rt::Vec2 target : {rt::Vec2{0.5f, 1}, rt::Vec2{10, 2}}) {
        // The second move covers 9.5 units in x within a single 0.02 s frame, and must still
        // arrive in full.
        body.MovePosition(target);
        EXPECT_NE(body.position(), target) << "it moves during the step, not before";
        Run(1);
        EXPECT_NEAR(body.position().x, target.x, 1e-4);
        EXPECT_NEAR(body.position().y, target.y, 1e-4);
        EXPECT_EQ(body.velocity(), rt::Vec2(0, 0)) << "the velocity comes back after the move";
    }
    // Gravity is on in this test, so ten more frames with y still at 2 show that it doesn't pull a
    // kinematic body, and that no speed is left over from the move.
    Run(10);
    EXPECT_NEAR(body.position().y, 2, 1e-4);
}

struct FreezeCase {
    const char* name;
    rt::PhysicsBodyDef def;
    rt::Vec2 push; // an impulse each step
    bool xHeld, yHeld;
};
void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }

// The base fixture takes no parameter, so the parameter interface is added beside it.
class FreezeTest : public PhysicsBodyTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxisKeepsItsCoordinate) {
    const FreezeCase& tc = GetParam();
    // Gravity stays on. It is what moves y in the cases X and None, whose impulses act along x
    // only.
    auto& body = Body("f", {1, 1}, tc.def);
    for (int i = 0; i < 20; ++i) {
        body.AddImpulse(tc.push);
        Run(1);
    }
    rt::Vec2 p = body.position();
    // Works in both directions: a held axis must be exactly 1, without tolerance, and a free axis
    // must have left it.
    EXPECT_EQ(tc.xHeld, p.x == 1) << p.x;
    EXPECT_EQ(tc.yHeld, p.y == 1) << p.y;
    EXPECT_EQ(body.transform().position().xy(), p);
    // Reads as "if held, then zero": a free axis passes whatever its velocity is.
    EXPECT_TRUE(!tc.xHeld || body.velocity().x == 0);
    EXPECT_TRUE(!tc.yHeld || body.velocity().y == 0);
    // Moving it from code moves the held coordinate with it.
    body.SetPosition({5, 5});
    // No impulses are given in these steps, so a free axis leaves 5 through the velocity it still
    // has or through gravity.
    Run(5);
    EXPECT_EQ(tc.xHeld, body.position().x == 5);
    EXPECT_EQ(tc.yHeld, body.position().y == 5);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, FreezeTest,
    ::testing::Values(FreezeCase{"X", {.freezeX = true}, {1, 0}, true, false},
                      FreezeCase{"Y", {.freezeY = true}, {1, 0}, false, true},
                      FreezeCase{"Both", {.freezeX = true, .freezeY = true}, {1, 1}, true, true},
                      FreezeCase{"None", {}, {1, 0}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodyTest, FrozenRotationIgnoresTorque) {
    auto& body = Body("r", {0, 0}, {.gravityScale = 0, .freezeRotation = true});
    body.AddTorque(50, rt::ForceMode::Impulse);
    Run(5);
    EXPECT_EQ(body.rotation(), 0);
    // The same torque is used again after the release, so a turn now shows that the freeze was
    // what stopped the first one.
    body.SetFreezeRotation(false);
    body.AddTorque(50, rt::ForceMode::Impulse);
    Run(5);
    EXPECT_NE(body.rotation(), 0);
}

TEST_F(PhysicsBodyTest, MassSetsTheResponseToImpulsesAndRejectsNonsense) {
    auto& body = Body("m", {0, 0}, {.mass = 4, .gravityScale = 0});
    body.AddImpulse({2, 0});
    // Impulse divided by mass, 2 / 4 = 0.5, readable before any frame has run.
    EXPECT_FLOAT_EQ(body.velocity().x, 0.5f);
    rt::LogCapture log;
    body.SetMass(0);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning, "PhysicsBody: m: mass must be positive; 0 ignored"));
    EXPECT_EQ(body.mass(), 4);
    // A second collider adds no mass: the body's mass is what was asked for.
    body.object().AddComponent<rt::BoxCollider>(rt::Vec2{3, 3});
    // Without this the second impulse would add to the first and give 1 instead of 0.5.
    body.SetVelocity({0, 0});
    body.AddImpulse({2, 0});
    EXPECT_FLOAT_EQ(body.velocity().x, 0.5f);
}

TEST_F(PhysicsBodyTest, ColliderAddedBeforeItsBodyJoinsIt) {
    world().SetGravity({0, 0});
    auto& o = host.scene().CreateObject("late");
    o.AddComponent<rt::CircleCollider>(0.5f); // a static body of its own for now
    Run(1);
    // The existing collider has to move over to the new body. Ten frames at 10 units a second
    // carry it 2 units, and nothing may stay behind at the origin.
    auto& body = o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.velocity = {10, 0}});
    Run(10);
    EXPECT_NEAR(body.position().x, 2, 1e-4);
    EXPECT_TRUE(FoundAt({2, 0}, "late"));
    EXPECT_FALSE(FoundAt({0, 0}, "late"));

    // Without its body it stays where it is, on a static body again.
    host.scene().DestroyImmediate(body);
    Run(5);
    EXPECT_TRUE(FoundAt({2, 0}, "late"));
    EXPECT_EQ(o.GetComponent<rt::Collider>()->attachedBody(), nullptr);
}

TEST_F(PhysicsBodyTest, InactiveObjectLeavesTheWorldAndComesBack) {
    world().SetGravity({0, 0});
    auto& body = Body("a", {0, 0}, {.velocity = {5, 0}});
    Run(1);
    body.object().SetActive(false);
    // Read after deactivation, then compared exactly: an inactive body must not drift at all in
    // five frames.
    float x = body.position().x;
    Run(5);
    EXPECT_EQ(body.position().x, x);
    EXPECT_FALSE(FoundAt({x, 0}, "a"));
    body.object().SetActive(true);
    Run(1);
    // No velocity is set again, so moving on shows that it was kept while the object was inactive.
    EXPECT_GT(body.position().x, x);
    EXPECT_TRUE(FoundAt(body.position(), "a"));
}

} // namespace
