/*
 * Checks the collision matrix of PhysicsWorld, which says which object layers may touch. Each test
 * that needs bodies puts named circles into a new Host, steps it in frames of 0.02 s and reads the
 * strings that their ContactLog components add to one shared vector. The matrix is static and
 * outlives each Host, so it can be set before a Host exists and has to be reset between cases.
 * Overlap queries take a layer mask of their own, and the tests hold the two filters apart.
 */
#include "ContactLog.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using physics_test::ContactLog;
using physics_test::Count;

namespace {

// The matrix is a program-wide setting: every test leaves it as it found it.
class LayerCollisionTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves the test body early, but the fixture is still destroyed, so the reset
    // happens then too.
    ~LayerCollisionTest() override { rt::PhysicsWorld::ResetLayerCollisions(); }

    // A circle of radius 0.5 on a body without gravity, logging what it touches.
    static rt::SceneObject& Swimmer(rt::Host& host, std::vector<std::string>& events, const std::string& name,
                                    int layer, rt::Vec2 at, rt::Vec2 velocity, bool trigger) {
        // Layer and position are set first, so both are in place when the body and collider are
        // added.
        auto& o = host.scene().CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.velocity = velocity, .gravityScale = 0});
        o.AddComponent<rt::CircleCollider>(0.5f, rt::ColliderDef{.isTrigger = trigger});
        auto& log = o.AddComponent<ContactLog>();
        // The log keeps a pointer to the caller's vector. Callers declare events before the host,
        // so the host and its components are destroyed first and the pointer never outlives the
        // vector.
        log.out = &events;
        log.label = name;
        return o;
    }
    static void Run(rt::Host& host, int frames) {
        for (int i = 0; i < frames; ++i)
            host.Frame(0.02f);
    }
};

struct PairCase {
    int layerA, layerB;
    int offA, offB; // the pair of layers set not to collide (-1: none)
    bool trigger;   // both triggers, or both solid
    bool meet;
};

TEST_F(LayerCollisionTest, LayersThatDoNotCollideGetNoContacts) {
    const PairCase cases[] = {
        {1, 1, -1, -1, true, true},                              // every pair collides by default
        {1, 1, 1, 1, true, false},                               // fish never meet fish
        {1, 1, 1, 1, false, false},                              // solids pass through each other too
        {1, 2, 1, 1, true, true},                                // other pairs are untouched
        {1, 2, 2, 1, true, false},                               // one setting serves both orders
        {0, 31, 31, 0, false, false}, {40, 1, 1, 1, true, true}, // a layer out of range meets every layer
    };
    for (const PairCase& c : cases) {
        // The matrix carries over from one row to the next although each row makes a new Host.
        // Without this reset the first row to switch a pair off would change the rows after it.
        rt::PhysicsWorld::ResetLayerCollisions();
        if (c.offA >= 0)
            rt::PhysicsWorld::SetLayerCollision(c.offA, c.offB, false);
        std::vector<std::string> events;
        rt::Host host;
        rt::PhysicsWorld::Current().SetGravity({0, 0});
        Swimmer(host, events, "a", c.layerA, {0, 0}, {0, 0}, c.trigger);
        auto& b = Swimmer(host, events, "b", c.layerB, {-3, 0}, {5, 0}, c.trigger);
        // 30 frames of 0.02 s are 0.6 s, so at 5 units a second b travels 3 units, from x = -3
        // onto a's centre. The circles first touch at a distance of 1, well before the end.
        Run(host, 30); // b swims through a's place
        std::string label = "layers " + std::to_string(c.layerA) + ", " + std::to_string(c.layerB) +
                            (c.trigger ? " triggers" : " solids");
        const std::string begin = c.trigger ? "a:TriggerBegin:b" : "a:ContactBegin:b";
        EXPECT_EQ(Count(events, begin), c.meet ? 1 : 0) << label;
        // Neither side may log anything, and b must end at -3 + 3 = 0. For solids, the position
        // also shows that no collision response slowed it.
        if (!c.meet) {
            EXPECT_TRUE(events.empty()) << label;
            EXPECT_NEAR(b.transform().position().x, -3 + 5 * 0.6f, 0.01f) << label << ": nothing stopped it";
        }
    }
}

TEST_F(LayerCollisionTest, AChangeAppliesToCollidersInTheWorld) {
    std::vector<std::string> events;
    rt::Host host;
    rt::PhysicsWorld::Current().SetGravity({0, 0});
    Swimmer(host, events, "a", 1, {0, 0}, {0, 0}, true);
    // The centres are 0.5 apart and the radii add up to 1, so the pair overlaps from the start
    // without moving.
    auto& b = Swimmer(host, events, "b", 1, {0.5f, 0}, {0, 0}, true);
    Run(host, 2);
    ASSERT_EQ(Count(events, "a:TriggerBegin:b"), 1);

    events.clear();
    // Neither object is touched here: the matrix change alone has to end the running contact.
    // Comparing the whole vector after three frames also rules out a late Stay or a second End,
    // and fixes that a hears first.
    rt::PhysicsWorld::SetLayerCollision(1, 1, false);
    Run(host, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"a:TriggerEnd:b", "b:TriggerEnd:a"}))
        << "a touching pair ends once, then nothing";

    events.clear();
    // Only the pair (1, 1) is off, so on layer 2 b may meet a again. Going back to layer 1 ends
    // the contact a second time.
    b.SetLayer(2); // its object's layer, after it joined the world
    Run(host, 2);
    EXPECT_EQ(Count(events, "a:TriggerBegin:b"), 1);
    b.SetLayer(1);
    Run(host, 2);
    EXPECT_EQ(Count(events, "a:TriggerEnd:b"), 1);

    events.clear();
    rt::PhysicsWorld::ResetLayerCollisions();
    Run(host, 2);
    EXPECT_EQ(Count(events, "b:TriggerBegin:a"), 1) << "allowed again: the pair meets anew";
}

TEST_F(LayerCollisionTest, QueriesKeepTheirOwnLayerMask) {
    std::vector<std::string> events;
    // Both pairs the two triggers could form are off, so they overlap without a callback, yet
    // queries must still find them.
    rt::PhysicsWorld::SetLayerCollision(1, 1, false);
    rt::PhysicsWorld::SetLayerCollision(1, 2, false);
    rt::Host host;
    Swimmer(host, events, "fish", 1, {0, 0}, {0, 0}, true);
    Swimmer(host, events, "bullet", 2, {0.2f, 0}, {0, 0}, true);
    Run(host, 1);
    auto& world = rt::PhysicsWorld::Current();
    EXPECT_EQ(world.OverlapCircleAll({0, 0}, 0.1f).size(), 2u);
    // Masks hold one bit per layer, so 1u << 1 selects layer 1 and leaves out the bullet on layer
    // 2. This is an ASSERT because the next line dereferences a query result.
    ASSERT_EQ(world.OverlapCircleAll({0, 0}, 0.1f, 1u << 1).size(), 1u);
    EXPECT_EQ(world.OverlapCircle({0, 0}, 0.1f, 1u << 1)->name(), "fish");
    EXPECT_EQ(world.OverlapCircle({0, 0}, 0.1f, 1u << 3), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(LayerCollisionTest, SettingsAreSymmetricAndBadLayersAreRefused) {
    rt::LogCapture log;
    rt::PhysicsWorld::SetLayerCollision(3, 7, false);
    EXPECT_FALSE(rt::PhysicsWorld::LayersCollide(7, 3));
    EXPECT_TRUE(rt::PhysicsWorld::LayersCollide(3, 3));
    // A pair with a layer outside 0 to 31 is logged and changes nothing, which is why
    // LayersCollide(3, 32) still answers true below.
    rt::PhysicsWorld::SetLayerCollision(3, 32, false);
    rt::PhysicsWorld::SetLayerCollision(-1, 3, false);
    EXPECT_TRUE(
        log.ContainsAt(rt::LogLevel::Warning, "PhysicsWorld: no layer pair (3, 32); layers are 0 to 31"))
        << log.Dump();
    EXPECT_TRUE(log.Contains("PhysicsWorld: no layer pair (-1, 3); layers are 0 to 31"));
    EXPECT_TRUE(rt::PhysicsWorld::LayersCollide(3, 32));
    // The pair was switched off as (3, 7) and is switched on as (7, 3), so enabling has to serve
    // both orders as well.
    rt::PhysicsWorld::SetLayerCollision(7, 3, true);
    EXPECT_TRUE(rt::PhysicsWorld::LayersCollide(3, 7));
}

} // namespace
