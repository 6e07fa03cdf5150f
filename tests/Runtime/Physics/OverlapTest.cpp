/*
 * Checks which colliders the circle and box queries of PhysicsWorld find, and that collider shapes
 * follow their object's scale. The query cases share one small scene and use shapes placed just
 * inside or just outside an edge. The scale cases probe fixed points with a tiny circle before and
 * after the root is scaled, running a frame after each change. The last test grows a body while it
 * touches a trigger and counts the contact events logged on the way.
 */
#include "ContactLog.h"

#include "Runtime/Core/Format.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Sorting makes the result independent of the order in which a query finds things. A collider
// found twice would show as "box,box", and an empty result gives "".
std::string Names(std::vector<rt::Collider*> found) {
    std::vector<std::string> names;
    for (rt::Collider* c : found)
        names.push_back(c->name());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names)
        out += (out.empty() ? "" : ",") + n;
    return out;
}

struct QueryCase {
    rt::Vec2 center;
    float radius;
    std::uint32_t mask;
    const char* expected; // names, sorted
};

// No frame runs before the queries, so they have to see the objects as just placed. The objects
// stand 3 apart on the x axis, which lets a small query reach one at a time.
TEST(OverlapTest, CircleQueryTestsExactShapesLayersAndPresence) {
    rt::Host host;
    auto& box = host.scene().CreateObject("box");
    box.AddComponent<rt::BoxCollider>(rt::Vec2{1, 1});
    auto& trigger = host.scene().CreateObject("trigger");
    trigger.transform().SetPosition(rt::Vec2{3, 0});
    trigger.SetLayer(2);
    trigger.AddComponent<rt::CircleCollider>(0.5f, rt::ColliderDef{.isTrigger = true});
    auto& off = host.scene().CreateObject("off");
    off.transform().SetPosition(rt::Vec2{6, 0});
    off.AddComponent<rt::CircleCollider>(0.5f).SetEnabled(false);
    auto& hidden = host.scene().CreateObject("hidden");
    hidden.transform().SetPosition(rt::Vec2{9, 0});
    hidden.AddComponent<rt::CircleCollider>(0.5f);
    hidden.SetActive(false);
    auto& world = rt::PhysicsWorld::Current();

    const std::uint32_t all = rt::PhysicsWorld::kAllLayers;
    // The box covers -0.5 to 0.5, so a centre at 0.701 is 0.201 from its edge and misses with
    // radius 0.2, while 0.699 is 0.199 away and hits. The circle at 1.5 with radius 1.1 reaches
    // from 0.4 to 2.6, past the box's edge at 0.5 and the trigger's at 2.5.
    const QueryCase cases[] = {
        {{0.701f, 0}, 0.2f, all, ""}, // just off the box's edge: no skin around boxes
        {{0.699f, 0}, 0.2f, all, "box"},
        {{0.6f, 0.6f}, 0.14f, all, ""}, // off the corner by 0.1414
        {{0.6f, 0.6f}, 0.142f, all, "box"},
        {{0, 0}, 0.01f, all, "box"}, // inside
        {{3, 0}, 0.1f, all, "trigger"},
        {{3, 0}, 0.1f, 1u << 0, ""},
        {{3, 0}, 0.1f, 1u << 2, "trigger"},
        {{1.5f, 0}, 1.1f, all, "box,trigger"},
        {{6, 0}, 1, all, ""}, // disabled collider
        {{9, 0}, 1, all, ""}, // inactive object
    };
    for (const auto& tc : cases) {
        std::string where = rt::VectorText(tc.center) + " r " + std::to_string(tc.radius);
        EXPECT_EQ(Names(world.OverlapCircleAll(tc.center, tc.radius, tc.mask)), tc.expected) << where;
        rt::Collider* first = world.OverlapCircle(tc.center, tc.radius, tc.mask);
        // The single query must agree with the full one on whether there is a hit; which collider
        // it picks is left open. An empty expected string has the terminating zero as its first
        // character.
        EXPECT_EQ(first != nullptr, *tc.expected != 0) << where;
    }

    struct BoxCase {
        rt::Vec2 center, halfSize;
        std::uint32_t mask;
        const char* expected;
    };
    // The same edges again: 0.8 - 0.29 = 0.51 misses the box and 0.8 - 0.31 = 0.49 hits it. The
    // trigger ends at x = 3.5, which 3.6 - 0.09 = 3.51 misses and 3.6 - 0.11 = 3.49 crosses.
    const BoxCase boxes[] = {
        {{0.8f, 0}, {0.29f, 0.1f}, all, ""}, // just off the box's edge: no skin
        {{0.8f, 0}, {0.31f, 0.1f}, all, "box"},
        {{0.6f, 0.6f}, {0.09f, 0.09f}, all, ""}, // off the corner
        {{0.6f, 0.6f}, {0.11f, 0.11f}, all, "box"},
        {{3.6f, 0}, {0.09f, 1}, all, ""}, // beside the circle
        {{3.6f, 0}, {0.11f, 1}, all, "trigger"},
        {{3, 0}, {0.1f, 0.1f}, 1u << 0, ""},
        {{1.5f, 0}, {2, 1}, all, "box,trigger"},
        {{6, 0}, {1, 1}, all, ""}, // disabled collider
        {{9, 0}, {1, 1}, all, ""}, // inactive object
    };
    std::vector<rt::Collider*> found;
    for (const auto& tc : boxes) {
        found.clear();
        world.OverlapBox(tc.center, tc.halfSize, found, tc.mask);
        EXPECT_EQ(Names(found), tc.expected)
            << rt::VectorText(tc.center) << " half " << rt::VectorText(tc.halfSize);
    }

    rt::Destroy(box); // marked objects take part in nothing, even before the frame ends
    // The box was found at this spot above and nothing else is near, so a null result means the
    // mark alone took it out.
    EXPECT_EQ(world.OverlapCircle({0, 0}, 0.1f), nullptr);
    found.clear();
    world.OverlapBox({0, 0}, {0.1f, 0.1f}, found);
    EXPECT_TRUE(found.empty());
}

enum class BodyAt { None, Root, Child }; // None: the collider makes a static body of its own

struct ScaleCase {
    const char* name;
    BodyAt body;
    bool onChild; // the collider sits on a child at local (1, 0); the root is scaled
    bool box;     // a 1 x 1 box, else a circle of radius 0.5
    rt::Vec3 scale;
    rt::Vec2 inside;  // covered only after scaling
    rt::Vec2 outside; // never covered
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleTest, CollidersFollowTheObjectsScale) {
    const ScaleCase& tc = GetParam();
    rt::Host host;
    // Gravity would pull a body away from the fixed probe points during the two frames.
    rt::PhysicsWorld::Current().SetGravity({0, 0});
    auto& root = host.scene().CreateObject("root");
    if (tc.body == BodyAt::Root)
        root.AddComponent<rt::PhysicsBody>();
    rt::SceneObject* holder = &root;
    if (tc.onChild) {
        holder = &host.scene().CreateObject("child", &root);
        holder->transform().SetLocalPosition({1, 0, 0});
        if (tc.body == BodyAt::Child)
            holder->AddComponent<rt::PhysicsBody>();
    }
    if (tc.box)
        holder->AddComponent<rt::BoxCollider>(rt::Vec2{1, 1});
    else
        holder->AddComponent<rt::CircleCollider>(0.5f);
    auto& world = rt::PhysicsWorld::Current();
    host.Frame(0.02f);
    EXPECT_EQ(world.OverlapCircle(tc.inside, 0.01f), nullptr);
    // The collider already exists at its first size by now, so the new scale has to reach a live
    // shape and not just one being created.
    root.transform().SetLocalScale(tc.scale);
    host.Frame(0.02f);
    EXPECT_NE(world.OverlapCircle(tc.inside, 0.01f), nullptr);
    EXPECT_EQ(world.OverlapCircle(tc.outside, 0.01f), nullptr);
}

// A circle stays round and takes the larger factor: radius 0.5 under scale (0.5, 3) becomes 1.5,
// which covers 1.4 and not 1.6. A child at local x = 1 under scale 2 moves to 2 and reaches from 1
// to 3, so 2.9 is covered and 0.9 is left behind. The mirrored box is 3 wide, as if the factor
// were positive.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleTest,
    ::testing::Values(
        ScaleCase{"CircleOnBody", BodyAt::Root, false, false, {2, 2, 1}, {0.9f, 0}, {1.1f, 0}},
        ScaleCase{"CircleOfItsOwn", BodyAt::None, false, false, {2, 2, 1}, {0, 0.9f}, {0, 1.1f}},
        ScaleCase{"CircleTakesTheLargerAxis", BodyAt::None, false, false, {0.5f, 3, 1}, {1.4f, 0}, {1.6f, 0}},
        ScaleCase{"BoxStretched", BodyAt::Root, false, true, {3, 1, 1}, {1.4f, 0}, {0, 0.6f}},
        ScaleCase{"MirroredBox", BodyAt::None, false, true, {-3, 1, 1}, {-1.4f, 0}, {0, 0.6f}},
        ScaleCase{"ChildOfScaledBody", BodyAt::Root, true, false, {2, 2, 1}, {2.9f, 0}, {0.9f, 0}},
        ScaleCase{"ChildOfScaledObject", BodyAt::None, true, true, {2, 2, 1}, {2.9f, 0}, {0.9f, 0}},
        ScaleCase{"BodyUnderScaledObject", BodyAt::Child, true, false, {2, 2, 1}, {2.9f, 0}, {0.9f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverlapTest, GrowingWhileTouchingKeepsTheContact) {
    rt::Host host;
    rt::PhysicsWorld::Current().SetGravity({0, 0});
    std::vector<std::string> events;
    auto& player = host.scene().CreateObject("player");
    player.AddComponent<rt::PhysicsBody>();
    player.AddComponent<rt::CircleCollider>(0.5f);
    auto& log = player.AddComponent<physics_test::ContactLog>();
    log.out = &events;
    log.label = "p";
    auto& fish = host.scene().CreateObject("fish");
    fish.transform().SetPosition(rt::Vec2{0.8f, 0});
    fish.AddComponent<rt::CircleCollider>(0.5f, rt::ColliderDef{.isTrigger = true});
    // The two touch from the first frame on: the radii 0.55 and 0.5 add up to more than the
    // distance of 0.8. Ten frames thus give one begin and nine stays. Were the contact dropped
    // when the shape changes size, ends and further begins would be logged.
    for (int i = 1; i <= 10; ++i) {
        player.transform().SetLocalScale({1 + 0.1f * i, 1 + 0.1f * i, 1});
        host.Frame(0.02f);
    }
    EXPECT_EQ(physics_test::Count(events, "p:TriggerBegin:fish"), 1);
    EXPECT_EQ(physics_test::Count(events, "p:TriggerStay:fish"), 9);
    EXPECT_EQ(physics_test::Count(events, "p:TriggerEnd:fish"), 0);
}

} // namespace
