// Triggers on a layer that does not meet itself are paired by the runtime, not by
// Box2D's broad phase. Each scene here runs twice, once that way and once with every
// collider a Box2D fixture, and the two runs must read alike: the same callbacks at
// the same steps to the same components, and the bodies at the same poses, bit for
// bit. Within a step the order may differ where Box2D's is its own (two circles or two
// polygons: the lower proxy first), so each step's callbacks are compared sorted.
#include "ContactLog.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using physics_test::ContactLog;

namespace {

constexpr int kFish = 1;    // does not meet itself
constexpr int kDevices = 3; // nor does this one
constexpr int kPlayer = 0;  // meets every layer

enum class Body { None, Dynamic, Kinematic, Static }; // None: a static body of its own
enum class Shape { Box, Circle };

struct Thing {
    const char* name;
    int layer;
    rt::Vec2 at;
    rt::Vec2 velocity;
    Body body = Body::Dynamic;
    Shape shape = Shape::Circle;
    bool trigger = true;
    rt::Vec2 offset{};         // of the collider in its object
    float angularVelocity = 0; // degrees per second
};

// One play of a scene: its objects by name, every callback and every body's pose per step.
class Play final {
public:
    explicit Play(bool trees) {
        rt::PhysicsWorld::SetTriggerTrees(trees);
        rt::PhysicsWorld::Current().SetGravity({0, 0});
    }

    rt::SceneObject& Add(const Thing& t) {
        auto& o = host.scene().CreateObject(t.name);
        o.SetLayer(t.layer);
        o.transform().SetPosition(t.at);
        if (t.body != Body::None) {
            rt::BodyType type = t.body == Body::Kinematic ? rt::BodyType::Kinematic
                                : t.body == Body::Static  ? rt::BodyType::Static
                                                          : rt::BodyType::Dynamic;
            o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.type = type,
                                                               .velocity = t.velocity,
                                                               .angularVelocity = t.angularVelocity,
                                                               .gravityScale = 0});
        }
        const rt::ColliderDef def{.offset = t.offset, .isTrigger = t.trigger};
        if (t.shape == Shape::Box)
            o.AddComponent<rt::BoxCollider>(rt::Vec2{1.2f, 0.6f}, def);
        else
            o.AddComponent<rt::CircleCollider>(0.5f, def);
        auto& log = o.AddComponent<ContactLog>();
        log.out = &events;
        log.label = t.name;
        things[t.name] = &o;
        return o;
    }
    rt::SceneObject& operator[](const std::string& name) { return *things.at(name).get(); }
    rt::Collider& collider(const std::string& name) { return *(*this)[name].GetComponent<rt::Collider>(); }
    rt::PhysicsBody& body(const std::string& name) { return *(*this)[name].GetComponent<rt::PhysicsBody>(); }

    void Step(int frame) {
        host.Frame(0.02f);
        events.push_back("-- " + std::to_string(frame));
        for (rt::PhysicsBody* b : host.scene().FindAll<rt::PhysicsBody>()) {
            char pose[96];
            std::snprintf(pose, sizeof pose, "%a %a %a", b->position().x, b->position().y, b->rotation());
            events.push_back(b->name() + " " + pose);
        }
    }

    rt::Host host;
    std::vector<std::string> events;
    std::map<std::string, rt::Ref<rt::SceneObject>> things;
};

struct SceneCase {
    const char* name;
    std::vector<Thing> things;
    int frames;
    int actAt; // the frame before which act runs
    void (*act)(Play& run);
    int begins, ends;      // begin and end calls expected in all (both sides, trigger or solid)
    std::size_t inTrees;   // colliders in the trees at the end of the play with them
    bool fishMeet = false; // whether fish meet fish at first
};
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

// The matrix and the switch are program-wide: every test leaves them as it found them.
class TriggerTreeTest : public ::testing::TestWithParam<SceneCase> {
protected:
    ~TriggerTreeTest() override {
        rt::PhysicsWorld::ResetLayerCollisions();
        rt::PhysicsWorld::SetTriggerTrees(true);
    }

    static std::vector<std::string> Played(const SceneCase& c, bool trees, std::size_t* inTrees = nullptr) {
        rt::PhysicsWorld::ResetLayerCollisions();
        rt::PhysicsWorld::SetLayerCollision(kFish, kFish, c.fishMeet);
        rt::PhysicsWorld::SetLayerCollision(kDevices, kDevices, false);
        Play run(trees);
        for (const Thing& t : c.things)
            run.Add(t);
        for (int frame = 1; frame <= c.frames; ++frame) {
            if (frame == c.actAt)
                c.act(run);
            run.Step(frame);
        }
        if (inTrees)
            *inTrees = rt::PhysicsWorld::Current().treeColliderCount();
        return run.events;
    }
};

// Callbacks of a phase, trigger or solid.
int Phase(const std::vector<std::string>& events, const std::string& phase) {
    int n = 0;
    for (const auto& e : events)
        n += e.find(phase + ":") != std::string::npos;
    return n;
}

// The log with the callbacks of each step sorted (the lines without a colon, a step's
// end and its poses, stay where they are).
std::vector<std::string> BySteps(std::vector<std::string> events) {
    auto from = events.begin();
    for (auto it = events.begin(); it != events.end(); ++it)
        if (it->find(':') == std::string::npos) {
            std::sort(from, it);
            from = it + 1;
        }
    std::sort(from, events.end());
    return events;
}

TEST_P(TriggerTreeTest, PairsLikeBox2D) {
    const SceneCase& c = GetParam();
    std::size_t inTrees = 0;
    std::vector<std::string> trees = Played(c, true, &inTrees);
    std::vector<std::string> box2d = Played(c, false);
    EXPECT_EQ(BySteps(trees), BySteps(box2d));
    EXPECT_EQ(Phase(trees, "Begin"), c.begins) << ::testing::PrintToString(trees);
    EXPECT_EQ(Phase(trees, "End"), c.ends);
    EXPECT_EQ(inTrees, c.inTrees);
}

// A fish swims from x = -2 at 5 units a second (0.1 a step) through whatever waits at 0.
const Thing kSwimmer{"fish", kFish, {-2, 0}, {5, 0}, Body::Dynamic, Shape::Box};
const Thing kPlayerAt0{"player", kPlayer, {0, 0}, {}, Body::Dynamic, Shape::Circle, false};
// Resting fish touching the player and each other.
const Thing kFishA{"a", kFish, {-0.3f, 0}, {}, Body::Dynamic, Shape::Box};
const Thing kFishB{"b", kFish, {0.3f, 0}, {}, Body::Dynamic, Shape::Box};
const Thing kPlayerAtA{"player", kPlayer, {-0.9f, 0}, {}, Body::Dynamic, Shape::Circle, false};

Thing With(Thing t, Body body) {
    t.body = body;
    return t;
}
Thing Solid(Thing t) {
    t.trigger = false;
    return t;
}

// Box2D pairs a refiltered or retyped fixture at the start of the next step only if
// something has had it look for new pairs since its last step (a fixture made, a
// body moved from code: in a level the player's bounds move it every step), else a
// step later; the trees pair at the next step. The scenes that change a pair's
// layers move a body from code as the player does.
void Nudge(Play& r) {
    rt::PhysicsBody& player = r.body("player");
    player.SetPosition(player.position());
}

void DestroyFishNow(Play& r) { r.host.scene().DestroyImmediate(r["a"]); }
void DestroyPlayer(Play& r) { rt::Destroy(r["player"]); }
void DisableFishCollider(Play& r) { r.collider("a").SetEnabled(false); }
void DisablePlayerCollider(Play& r) { r.collider("player").SetEnabled(false); }
void DeactivatePlayer(Play& r) { r["player"].SetActive(false); }
void DisablePlayerBody(Play& r) { r.body("player").SetEnabled(false); }
void DisableFishBodyAndBack(Play& r) {
    r.body("a").SetEnabled(false);
    r.host.Frame(0.02f);
    r.host.Frame(0.02f);
    r.body("a").SetEnabled(true);
}
// It goes on with a static body of its own.
void TakeTheFishsBody(Play& r) { r.host.scene().DestroyImmediate(r.body("a")); }
void MoveFishAway(Play& r) { r.body("a").SetPosition({5, 5}); }
void RetypeFishAndBack(Play& r) {
    r.body("a").SetType(rt::BodyType::Kinematic); // no dynamic body: the pair ends now
    r.host.Frame(0.02f);
    r.body("a").SetType(rt::BodyType::Dynamic);
    Nudge(r);
}
void FishMeetFish(Play& r) {
    rt::PhysicsWorld::SetLayerCollision(kFish, kFish, true);
    Nudge(r);
}
void FishStopMeetingFish(Play&) { rt::PhysicsWorld::SetLayerCollision(kFish, kFish, false); }
void FishTriggerOff(Play& r) { r.collider("a").SetTrigger(false); }
void FishTriggerOn(Play& r) { r.collider("a").SetTrigger(true); }
void FishToPlayersLayer(Play& r) {
    r["a"].SetLayer(kPlayer);
    Nudge(r);
}
void FishToDevicesLayer(Play& r) {
    r["a"].SetLayer(kDevices);
    Nudge(r);
}

const Thing kRock{"rock", kPlayer, {0, 0}, {}, Body::None};
const Thing kRockAtA{"rock", kPlayer, {-0.9f, 0}, {}, Body::None};
const Thing kCurrent{"current", kDevices, {0, 0.2f}, {}, Body::None, Shape::Box};
const Thing kRoundSwimmer{"fish", kFish, {-2, 0}, {5, 0}};
const Thing kRoundCurrent{"current", kDevices, {0, 0}, {}, Body::Kinematic};
// Turning as it swims, its box off its body's centre.
const Thing kTurningSwimmer{"fish",     kFish, {-2, 0},      {5, 0}, Body::Dynamic,
                            Shape::Box, true,  {0.7f, 0.2f}, 90};
const Thing kFarPlayer{"player", kPlayer, {9, 9}, {}};
const Thing kTriggerPlayerAtA{"player", kPlayer, {-0.9f, 0}, {}};
const Thing kKinematicSwimmer = With(kSwimmer, Body::Kinematic);
const Thing kStaticSolidAtA = With(Solid(kPlayerAtA), Body::Static);

// name, things, frames, the frame before which act runs, act, begins, ends, in the trees at the end,
// whether fish meet fish at first
const SceneCase kScenes[] = {
    {"SolidCircle", {kSwimmer, kPlayerAt0}, 40, 0, nullptr, 2, 2, 1},
    {"StaticTrigger", {kSwimmer, kRock}, 40, 0, nullptr, 2, 2, 1},
    {"StaticBodyTrigger", {kSwimmer, With(kRock, Body::Static)}, 40, 0, nullptr, 2, 2, 1},
    {"OtherTreeLayer", {kSwimmer, kCurrent}, 40, 0, nullptr, 2, 2, 2},
    {"TwoCirclesOfTwoTrees", {kRoundSwimmer, kRoundCurrent}, 40, 0, nullptr, 2, 2, 2},
    // No pair without a dynamic body.
    {"KinematicFishAndStaticTrigger", {kKinematicSwimmer, kRock}, 40, 0, nullptr, 0, 0, 1},
    {"KinematicFishAndKinematic", {kKinematicSwimmer, With(kRock, Body::Kinematic)}, 40, 0, nullptr, 0, 0, 1},
    {"KinematicFishAndSolid", {kKinematicSwimmer, kPlayerAt0}, 40, 0, nullptr, 2, 2, 1},
    {"FishNeverMeetFish", {kFishA, kFishB}, 5, 0, nullptr, 0, 0, 2},
    // Its centre of mass and inertia are its shape's, as with a fixture: it turns alike.
    {"OffsetShapeWeighsAsAFixture", {kTurningSwimmer, kPlayerAt0}, 40, 0, nullptr, 2, 2, 1},
    // Leaving mid-touch: one end for whoever is still there to hear it, at once.
    {"DestroyFish", {kFishA, kPlayerAtA}, 6, 3, DestroyFishNow, 2, 0, 0},
    {"DestroyPlayer", {kFishA, kPlayerAtA}, 6, 3, DestroyPlayer, 2, 0, 1},
    {"DisableFishCollider", {kFishA, kPlayerAtA}, 6, 3, DisableFishCollider, 2, 2, 0},
    {"DisablePlayerCollider", {kFishA, kPlayerAtA}, 6, 3, DisablePlayerCollider, 2, 2, 1},
    {"DeactivatePlayer", {kFishA, kPlayerAtA}, 6, 3, DeactivatePlayer, 2, 1, 1},
    {"DisableFishBodyAndBack", {kFishA, kPlayerAtA}, 9, 3, DisableFishBodyAndBack, 4, 2, 1},
    {"DisablePlayerBody", {kFishA, kPlayerAtA}, 6, 3, DisablePlayerBody, 2, 2, 1},
    {"FishLosesItsBody", {kFishA, kPlayerAtA}, 6, 3, TakeTheFishsBody, 4, 2, 1},
    {"MoveFishAwayFromCode", {kFishA, kPlayerAtA}, 6, 3, MoveFishAway, 2, 2, 1},
    {"FishRetypedAndBack", {kFishA, kRockAtA, kFarPlayer}, 8, 3, RetypeFishAndBack, 4, 2, 1},
    // Moving between the trees and Box2D mid-touch: the pairs that still meet go on.
    {"LayerStartsMeetingItself", {kFishA, kFishB, kPlayerAtA}, 6, 3, FishMeetFish, 4, 0, 0},
    {"LayerStopsMeetingItself", {kFishA, kFishB, kPlayerAtA}, 6, 3, FishStopMeetingFish, 4, 2, 2, true},
    {"TriggerOff", {kFishA, kFishB, kPlayerAtA}, 20, 3, FishTriggerOff, 2, 0, 1},
    {"TriggerOn", {Solid(kFishA), kFishB, kTriggerPlayerAtA}, 6, 3, FishTriggerOn, 2, 0, 2},
    {"SolidTurnsTrigger", {Solid(kFishA), kStaticSolidAtA}, 20, 3, FishTriggerOn, 2, 0, 1},
    {"FishMovesToAMeetingLayer", {kFishA, kFishB, kPlayerAtA}, 6, 3, FishToPlayersLayer, 4, 0, 1},
    {"FishMovesToTheOtherTree", {kFishA, kFishB, kPlayerAtA}, 6, 3, FishToDevicesLayer, 4, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Scenes, TriggerTreeTest, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerTreeOrderTest, ThePolygonOfAPolygonAndACircleHearsFirst) {
    // As Box2D orders such a pair: whoever is side A hears each callback first.
    rt::PhysicsWorld::SetLayerCollision(kFish, kFish, false);
    for (bool trees : {true, false}) {
        Play run(trees);
        run.Add({"player", kPlayer, {0, 0}, {}, Body::Dynamic, Shape::Circle, false});
        run.Add(kSwimmer);
        for (int frame = 1; frame <= 20; ++frame)
            run.Step(frame);
        auto begin = std::find(run.events.begin(), run.events.end(), "fish:TriggerBegin:player");
        ASSERT_NE(begin, run.events.end()) << trees;
        EXPECT_EQ(*(begin + 1), "player:TriggerBegin:fish") << trees;
    }
    rt::PhysicsWorld::ResetLayerCollisions();
    rt::PhysicsWorld::SetTriggerTrees(true);
}

TEST(TriggerTreeOverlapTest, CircleQueriesFindTreeColliders) {
    rt::PhysicsWorld::SetLayerCollision(kFish, kFish, false);
    for (bool trees : {true, false}) {
        Play run(trees);
        run.Add({"fish", kFish, {0, 0}, {}, Body::Dynamic, Shape::Box});
        run.Add({"rock", kPlayer, {2, 0}, {}, Body::None});
        auto& world = rt::PhysicsWorld::Current();
        ASSERT_EQ(world.treeColliderCount(), trees ? 1u : 0u);
        EXPECT_EQ(world.OverlapCircleAll({1, 0}, 0.6f).size(), 2u) << trees;
        EXPECT_EQ(world.OverlapCircle({0, 0.25f}, 0.01f), &run.collider("fish")) << trees;
        EXPECT_EQ(world.OverlapCircle({0, 0.35f}, 0.01f), nullptr) << "no skin around the box";
        EXPECT_EQ(world.OverlapCircle({0, 0}, 0.1f, 1u << kPlayer), nullptr) << "the mask holds";
        run.body("fish").SetPosition({5, 0}); // found where code put it, before any step
        EXPECT_EQ(world.OverlapCircle({5, 0}, 0.1f), &run.collider("fish"));
        EXPECT_EQ(world.OverlapCircle({0, 0}, 0.1f), nullptr);
        run.body("fish").SetEnabled(false);
        EXPECT_EQ(world.OverlapCircle({5, 0}, 0.1f), nullptr) << "a switched-off body is not there";
        run.body("fish").SetEnabled(true);
        run.Step(1);
        EXPECT_NE(world.OverlapCircle({5, 0}, 0.1f), nullptr);
        rt::Destroy(run["fish"]);
        EXPECT_EQ(world.OverlapCircle({5, 0}, 0.1f), nullptr) << "marked objects take part in nothing";
    }
    rt::PhysicsWorld::ResetLayerCollisions();
    rt::PhysicsWorld::SetTriggerTrees(true);
}

} // namespace
