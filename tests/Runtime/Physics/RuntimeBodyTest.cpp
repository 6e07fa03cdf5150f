// A body whose colliders are all kept in trigger trees is moved by the runtime, not by
// Box2D. Each case runs a body through the same steps twice, moved by the runtime and
// by Box2D (PhysicsWorld::SetRuntimeBodies), and every step's pose and velocities must
// be the same to the bit.
#include "Runtime/Core/Host.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kLayer = 9; // kept off itself: its triggers live in a tree
// Must stay above the last step at which a case changes something, now 260, or that change is
// never compared.
constexpr int kSteps = 300;

struct MotionCase {
    const char* name;
    rt::PhysicsBodyDef def;
    rt::Vec2 offset; // the collider's, so the centre may sit off the origin
    std::function<void(int, rt::PhysicsBody&)> everyStep; // before the step
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

// Comparing bits is stricter than ==, which takes 0.0 and -0.0 as equal, and it lets a NaN match
// itself.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class RuntimeBodyTest : public ::testing::TestWithParam<MotionCase> {
protected:
    void SetUp() override { rt::PhysicsWorld::SetLayerCollision(kLayer, kLayer, false); }
    // Both settings are static and outlive the host. The reference run leaves runtime bodies off,
    // so they are turned on again here, which also happens when an assertion ends the test early.
    void TearDown() override {
        rt::PhysicsWorld::SetRuntimeBodies(true);
        rt::PhysicsWorld::ResetLayerCollisions();
    }

    // Every step: position, rotation, velocity and angular velocity, as bits.
    std::vector<std::uint32_t> Run(bool runtime, std::size_t& runtimeBodies) {
        // Set before the host and its body exist, so the whole run has one mover. The fresh host
        // gives both runs the same start.
        rt::PhysicsWorld::SetRuntimeBodies(runtime);
        const MotionCase& tc = GetParam();
        rt::Host host;
        rt::PhysicsWorld::Current().SetGravity({0, -9.81f});
        auto& o = host.scene().CreateObject("b");
        o.SetLayer(kLayer);
        o.transform().SetPosition(rt::Vec2{0.3f, -0.7f});
        auto& body = o.AddComponent<rt::PhysicsBody>(tc.def);
        // It has to be a trigger: a solid collider would be a fixture and hand the body to Box2D
        // in both runs.
        o.AddComponent<rt::BoxCollider>(rt::Vec2{1.1f, 0.55f},
                                        rt::ColliderDef{.offset = tc.offset, .isTrigger = true});
        // Tells the caller who really moved the body. Without this count, two runs that both went
        // through Box2D would agree and prove nothing.
        runtimeBodies = rt::PhysicsWorld::Current().runtimeBodyCount();
        std::vector<std::uint32_t> out;
        for (int i = 0; i < kSteps; ++i) {
            // A case without a callback holds an empty function, and calling that would throw.
            if (tc.everyStep)
                tc.everyStep(i, body);
            host.Frame(0.02f);
            // Six values a step in this order; the test's failure message relies on both.
            for (float f : {body.position().x, body.position().y, body.rotation(), body.velocity().x,
                            body.velocity().y, body.angularVelocity()})
                out.push_back(Bits(f));
        }
        return out;
    }
};

TEST_P(RuntimeBodyTest, MovesAsBox2DDoesToTheBit) {
    std::size_t moved = 0, box2d = 0;
    const std::vector<std::uint32_t> runtime = Run(true, moved);
    const std::vector<std::uint32_t> reference = Run(false, box2d);
    EXPECT_EQ(moved, 1u);
    EXPECT_EQ(box2d, 0u);
    ASSERT_EQ(runtime.size(), reference.size());
    // Index 13, for example, is step 2, value 1, the y position. The first difference ends the
    // test, since later steps build on it and would differ as well.
    for (std::size_t i = 0; i < runtime.size(); ++i)
        ASSERT_EQ(runtime[i], reference[i]) << "step " << i / 6 << ", value " << i % 6;
}

// With the centre of mass off the origin, a turning body's origin circles that centre, so an error
// in rotation shows in the position too.
const rt::Vec2 kOffCentre{0.4f, 0.2f};

// Fields left out of a definition keep their defaults, so a case names just what it is about. With
// steps of 0.02, TravelAndTurnCapped asks for 300 * 0.02 = 6 units of travel and 8000 * 0.02 = 160
// of turn in a single step.
INSTANTIATE_TEST_SUITE_P(
    Motions, RuntimeBodyTest,
    ::testing::Values(
        MotionCase{"Drift", {.velocity = {3, -1}, .gravityScale = 0}, {}, nullptr},
        MotionCase{"GravityAndDrag", {.velocity = {1, 4}, .drag = 0.7f, .gravityScale = 0.5f}, {}, nullptr},
        MotionCase{"SpinOffCentreWithAngularDrag",
                   {.angularVelocity = 200, .angularDrag = 0.3f},
                   kOffCentre,
                   nullptr},
        MotionCase{"ForcesAndTorque",
                   {.mass = 2, .gravityScale = 0},
                   kOffCentre,
                   [](int, rt::PhysicsBody& b) {
                       // Two forces in one step have to add up before the body moves, and even the
                       // rounding of that sum must match.
                       b.AddForce({1.5f, 0.25f});
                       b.AddForce({-0.1f, 0.05f});
                       b.AddTorque(0.3f);
                   }},
        MotionCase{"Impulses",
                   {.drag = 0.2f, .gravityScale = 0},
                   kOffCentre,
                   [](int i, rt::PhysicsBody& b) {
                       // Steps 0, 7, 14 and so on get a push, and those between show that an
                       // impulse is not applied again.
                       if (i % 7 == 0) {
                           b.AddImpulse({0.5f, -0.2f});
                           b.AddTorque(0.1f, rt::ForceMode::Impulse);
                       }
                   }},
        MotionCase{"FrozenRotation",
                   {.gravityScale = 0, .freezeRotation = true},
                   kOffCentre,
                   [](int i, rt::PhysicsBody& b) {
                       b.AddTorque(2);
                       b.AddTorque(1, rt::ForceMode::Impulse);
                       b.AddForce({0.5f, 0});
                       if (i == 50)
                           b.SetAngularVelocity(90); // a frozen body still turns at the speed it is given
                   }},
        MotionCase{"TravelAndTurnCapped",
                   {.velocity = {300, -40}, .angularVelocity = 8000, .gravityScale = 0},
                   kOffCentre,
                   nullptr},
        MotionCase{"Kinematic",
                   {.type = rt::BodyType::Kinematic, .velocity = {1, 2}, .angularVelocity = 45},
                   kOffCentre,
                   [](int, rt::PhysicsBody& b) {
                       // Forces do not move a kinematic body in Box2D, so the runtime has to
                       // ignore this one as well.
                       b.AddForce({5, 5});
                   }},
        MotionCase{"MassTypeAndCentreChanges",
                   {.angularVelocity = 100, .gravityScale = 0.2f},
                   kOffCentre,
                   [](int i, rt::PhysicsBody& b) {
                       // The force comes before the changes below, so at step 40 or 200 it is
                       // already waiting when the mass or type changes. The changes are spaced
                       // out, so the step of a first difference points to the one that caused it.
                       b.AddForce({0.2f, 0.1f});
                       if (i == 40)
                           b.SetMass(3);
                       // Moves the centre of mass while the body is turning.
                       if (i == 80)
                           b.object().GetComponent<rt::BoxCollider>()->SetOffset({0.6f, -0.3f});
                       if (i == 120)
                           b.SetFreezeRotation(true);
                       if (i == 160)
                           b.SetFreezeRotation(false);
                       if (i == 170)
                           b.SetAngularVelocity(-60);
                       if (i == 200)
                           b.SetType(rt::BodyType::Kinematic);
                       if (i == 240)
                           b.SetType(rt::BodyType::Dynamic);
                       if (i == 260)
                           b.SetDrag(0.5f);
                   }},
        MotionCase{"FrozenAxisMovesAndSwitchingOff",
                   {.velocity = {1, 1}, .gravityScale = 0, .freezeY = true},
                   {},
                   [](int i, rt::PhysicsBody& b) {
                       // Pushes along the frozen y axis too, and goes on while the object is
                       // inactive in steps 120 to 139.
                       b.AddForce({0.3f, 1});
                       if (i == 30)
                           b.MovePosition({2, 0});
                       if (i == 60)
                           b.SetPosition({-1, 3});
                       if (i == 90)
                           b.SetRotation(30);
                       // Moves the object through its transform and not through the body, so the
                       // body has to pick up the new place itself.
                       if (i == 100)
                           b.transform().SetPosition(rt::Vec2{4, 4});
                       if (i == 120)
                           b.object().SetActive(false);
                       if (i == 140)
                           b.object().SetActive(true);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A body moves into Box2D when one of its colliders becomes a fixture, and back to the
// runtime once none is.
TEST(RuntimeBodySwitchTest, ABodyWithAFixtureIsBox2DsAndComesBackWithout) {
    // This test has no fixture class, so it sets the layer rule and resets it itself. The inner
    // block ends the host before that reset.
    rt::PhysicsWorld::SetLayerCollision(kLayer, kLayer, false);
    {
        rt::Host host;
        auto& o = host.scene().CreateObject("b");
        o.SetLayer(kLayer);
        auto& body =
            o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.velocity = {1, 0}, .gravityScale = 0});
        auto& box = o.AddComponent<rt::BoxCollider>(rt::Vec2{1, 1}, rt::ColliderDef{.isTrigger = true});
        rt::PhysicsWorld& world = rt::PhysicsWorld::Current();
        host.Frame(0.02f);
        EXPECT_EQ(world.runtimeBodyCount(), 1u);
        box.SetTrigger(false); // a solid shape: a Box2D fixture
        // The body changes hands as soon as the collider turns solid, with no frame in between.
        EXPECT_EQ(world.runtimeBodyCount(), 0u);
        host.Frame(0.02f);
        // Speed 1 gives 0.02 a step. One step was the runtime's and one Box2D's, so 0.04 shows
        // that the switch neither lost nor repeated a step.
        EXPECT_EQ(body.position().x, 0.04f);
        box.SetTrigger(true);
        host.Frame(0.02f);
        // The way back is checked after a frame, not right after SetTrigger.
        EXPECT_EQ(world.runtimeBodyCount(), 1u);
        host.Frame(0.02f);
        // Four steps of 0.02 make 0.08; the tolerance allows for rounding in the sum.
        EXPECT_NEAR(body.position().x, 0.08f, 1e-6);
        // After going out and back the collider is in a tree once, with no second entry left
        // behind.
        EXPECT_EQ(world.treeColliderCount(), 1u);
    }
    rt::PhysicsWorld::ResetLayerCollisions();
}

} // namespace
