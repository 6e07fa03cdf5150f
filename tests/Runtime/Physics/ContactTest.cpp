/*
 * Runs small scenes through a real host and checks which contact callbacks arrive, in what order
 * and with what data. The fixture owns the host and one event list; the logs attached to objects
 * all write to that list, so the order between receivers shows too. Tests place objects, attach
 * logs, run frames and then search the entries. The parameterised part changes the scene from
 * inside a callback and checks who falls silent afterwards.
 */
#include "ContactLog.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using physics_test::ContactLog;
using physics_test::Count;

namespace {

class ContactTest : public ::testing::Test {
protected:
    // The host member is built before SetUp runs, so the gravity is set on a world that already
    // exists. Tests that need a fall set it again.
    void SetUp() override { rt::PhysicsWorld::Current().SetGravity({0, 0}); }

    ContactLog& Log(rt::SceneObject& o, const std::string& label) {
        auto& log = o.AddComponent<ContactLog>();
        log.out = &events;
        log.label = label;
        return log;
    }
    // A swimmer: a body with no gravity and a circle collider, as the fish have.
    rt::SceneObject& Swimmer(const std::string& name, rt::Vec2 at, rt::Vec2 velocity, bool trigger) {
        auto& o = host.scene().CreateObject(name);
        o.transform().SetPosition(at);
        // The body is added before the collider, so the circle has a body on its object to belong
        // to.
        o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.velocity = velocity, .gravityScale = 0});
        o.AddComponent<rt::CircleCollider>(0.5f, rt::ColliderDef{.isTrigger = trigger});
        return o;
    }
    // A frame of 0.02 makes one physics step, which lets tests count steps in frames: ten frames
    // of resting contact give ten stays.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            host.Frame(0.02f);
    }
    // Entries of the log from index `from` on that contain `text`.
    int CountAfter(std::size_t from, const std::string& text) const {
        int n = 0;
        // Matches part of an entry, unlike Count, which needs the whole. \"f:\" thus finds what
        // the fish's log received, and \"fish\" what others received about it.
        for (std::size_t i = from; i < events.size(); ++i)
            n += events[i].find(text) != std::string::npos;
        return n;
    }

    rt::Host host;
    std::vector<std::string> events;
};

TEST_F(ContactTest, TriggerBeginsOnceStaysAndEndsOnce) {
    auto& player = Swimmer("player", {0, 0}, {0, 0}, false);
    auto& fish = Swimmer("fish", {-3, 0}, {5, 0}, true); // 0.1 a step: touches from x = -1 to x = 1
    Log(player, "p");
    Log(fish, "f");
    Run(60);

    // Both sides must hear the same story, though only the fish's collider is a trigger.
    for (const char* side : {"p", "f"}) {
        std::string other = side == std::string("p") ? "fish" : "player";
        std::string pre = std::string(side) + ":Trigger";
        std::vector<std::string> mine;
        for (const auto& e : events)
            if (e.rfind(pre, 0) == 0)
                mine.push_back(e);
        // Stops here on a short list, since front and back need at least one entry.
        ASSERT_GE(mine.size(), 3u) << side;
        EXPECT_EQ(mine.front(), pre + "Begin:" + other);
        EXPECT_EQ(mine.back(), pre + "End:" + other);
        EXPECT_EQ(Count(mine, pre + "Begin:" + other), 1);
        EXPECT_EQ(Count(mine, pre + "End:" + other), 1);
        // Touching for about 20 steps; every one after the first is a stay.
        EXPECT_NEAR(Count(mine, pre + "Stay:" + other), 19, 2) << side;
    }
    EXPECT_EQ(CountAfter(0, "Contact"), 0) << "a trigger never reports solid contacts";
    EXPECT_NEAR(player.transform().position().x, 0, 1e-5) << "a trigger never pushes";
}

TEST_F(ContactTest, SolidContactReportsNormalsPointsAndVelocity) {
    rt::PhysicsWorld::Current().SetGravity({0, -9.81f});
    auto& ground = host.scene().CreateObject("ground");
    ground.AddComponent<rt::BoxCollider>(rt::Vec2{10, 1}); // a static body of its own; top at y = 0.5
    auto& ball = host.scene().CreateObject("ball");
    ball.transform().SetPosition(rt::Vec2{0, 1.5f});
    auto& body = ball.AddComponent<rt::PhysicsBody>();
    ball.AddComponent<rt::CircleCollider>(0.5f);
    auto& ballLog = Log(ball, "b");
    auto& groundLog = Log(ground, "g");

    // Stepping singly stops at the first contact, so lastCollision holds the data of the begin and
    // not of a later stay. The ball's underside starts at 1.0, half a unit above the ground: about
    // 0.32 seconds of fall, or 16 steps, well within 100.
    for (int i = 0; i < 100 && Count(events, "b:ContactBegin:ground") == 0; ++i)
        Run(1);
    ASSERT_EQ(Count(events, "b:ContactBegin:ground"), 1);
    ASSERT_EQ(Count(events, "g:ContactBegin:ball"), 1);
    const rt::Collision& b = *ballLog.lastCollision;
    const rt::Collision& g = *groundLog.lastCollision;
    EXPECT_EQ(b.otherObject.get(), &ground);
    EXPECT_EQ(b.collider.get(), ball.GetComponent<rt::Collider>());
    EXPECT_FALSE(b.otherBody) << "the ground has no body component";
    EXPECT_EQ(g.otherBody.get(), &body);
    ASSERT_GE(b.contactCount, 1);
    EXPECT_NEAR(b.normal.x, 0, 1e-4);
    EXPECT_NEAR(b.normal.y, -1, 1e-4) << "from the receiver towards the other";
    EXPECT_NEAR(g.normal.y, 1, 1e-4);
    EXPECT_NEAR(b.GetContact(0).point.y, 0.5f, 0.05f);
    EXPECT_EQ(b.GetContact(0).normal, b.normal);
    // The velocity is the other's minus the receiver's: 0 minus the ball's negative fall speed is
    // positive for the ball, and the ground sees the exact opposite.
    EXPECT_GT(b.relativeVelocity.y, 0) << "the ground rises towards the falling ball";
    EXPECT_EQ(g.relativeVelocity, -b.relativeVelocity);

    // Drops the begin, so the counts below cover only the ten frames that follow.
    events.clear();
    Run(10);
    EXPECT_EQ(Count(events, "b:ContactStay:ground"), 10);
    EXPECT_EQ(Count(events, "b:ContactBegin:ground"), 0);
    // Moves the ball's underside to 4.5, far clear of the ground, so the contact ends without a
    // bounce.
    body.SetPosition({0, 5});
    Run(2);
    EXPECT_EQ(Count(events, "b:ContactEnd:ground"), 1);
    EXPECT_EQ(Count(events, "g:ContactEnd:ball"), 1);
    // The end callback also overwrites lastCollision, and a contact that has ended has no points
    // left.
    EXPECT_EQ(ballLog.lastCollision->contactCount, 0);
}

TEST_F(ContactTest, ColliderOnChildReportsToChildAndToTheBodysObject) {
    auto& player = Swimmer("player", {0, 0}, {0, 0}, false);
    auto& mouth = host.scene().CreateObject("mouth", &player);
    mouth.transform().SetLocalPosition({2, 0, 0});
    // The mouth has no body of its own, so its collider belongs to the player's body. That is why
    // the player's log hears its contacts as well.
    mouth.AddComponent<rt::CircleCollider>(0.25f, rt::ColliderDef{.isTrigger = true});
    Log(player, "p");
    Log(mouth, "m");
    // At x = 2 the fish stays 2 from the player's centre, more than the 1 at which the circles
    // touch. It meets the mouth between y = 0.75 and y = -0.75 and is past it after 50 steps of
    // 0.1.
    auto& fish = Swimmer("fish", {2, 3}, {0, -5}, false); // passes the mouth, not the player
    Log(fish, "f");
    Run(50);
    EXPECT_EQ(Count(events, "m:TriggerBegin:fish"), 1);
    EXPECT_EQ(Count(events, "p:TriggerBegin:fish"), 1);
    // The fish is told the name of the collider's own object, not that of the object with the
    // body.
    EXPECT_EQ(Count(events, "f:TriggerBegin:mouth"), 1);
    EXPECT_EQ(Count(events, "p:TriggerEnd:fish"), 1);
    EXPECT_EQ(CountAfter(0, ":player"), 0) << "the player's own circle never touched";
}

// Every receiver sees, for each other collider, begin, stays, end, and nothing out of turn.
::testing::AssertionResult WellFormed(const std::vector<std::string>& events) {
    // An unseen pair starts as false, so its first entry has to be a begin.
    std::map<std::string, bool> touching; // "receiver:other" -> between begin and end
    for (const auto& e : events) {
        // \"p1:TriggerBegin:fish\" splits into the key \"p1:fish\" and the phase \"TriggerBegin\".
        // Entries without two colons, such as \"acted\", are skipped.
        auto first = e.find(':'), second = e.rfind(':');
        if (first == std::string::npos || first == second)
            continue;
        std::string key = e.substr(0, first) + e.substr(second);
        std::string phase = e.substr(first + 1, second - first - 1);
        bool begin = phase.ends_with("Begin"), end = phase.ends_with("End");
        if (begin == touching[key]) // a begin while touching, or anything else while not
            return ::testing::AssertionFailure()
                   << e << " out of turn in " << ::testing::PrintToString(events);
        // A begin opens the pair, a stay keeps it open and an end closes it. A pair still open
        // when the log stops is accepted, since a silenced receiver may never hear its end.
        touching[key] = begin || (touching[key] && !end);
    }
    return ::testing::AssertionSuccess();
}

// What a callback does to the scene, and who hears nothing more after it.
struct CallbackCase {
    const char* name;
    // A plain function pointer, so only lambdas without captures fit; an act works from its two
    // arguments alone.
    void (*act)(ContactLog& self, rt::Collider& other);
    std::vector<std::string> silenced; // no log entry after the act contains these
};
// GoogleTest finds this by argument type and prints the case name instead of raw bytes.
void PrintTo(const CallbackCase& c, std::ostream* os) { *os << c.name; }

// TestWithParam would bring in a second Test base beside the fixture's, so only the parameter
// interface is added.
class ContactCallbackTest : public ContactTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(ContactCallbackTest, SceneChangesInsideCallbacksAreSafe) {
    const CallbackCase& tc = GetParam();
    auto& player = Swimmer("player", {0, 0}, {0, 0}, false);
    auto& fish = Swimmer("fish", {-2, 0}, {5, 0}, true);
    auto& actor = Log(player, "p1");
    Log(player, "p2"); // a second receiver on the same object, after the one that acts
    Log(fish, "f");
    // Zero means the act has not run. Afterwards it is the log size just past \"acted\", which
    // leaves the begin that set off the act outside the search.
    std::size_t mark = 0;
    actor.hook = [&](ContactLog& self, const std::string& phase, rt::Collider& other) {
        if (phase != "TriggerBegin")
            return;
        // The act may delete this hook with its component: copy what is needed first.
        auto* log = &events;
        // Captured references live inside the hook and go with it, while these local pointers stay
        // valid on the stack.
        auto* at = &mark;
        tc.act(self, other);
        log->push_back("acted");
        *at = log->size();
    };
    // The fish needs about 10 steps to touch and 20 more to pass, so 50 frames cover the begin,
    // the act and any end.
    Run(50);
    ASSERT_GT(mark, 0u) << "the contact never began";
    for (const auto& s : tc.silenced)
        EXPECT_EQ(CountAfter(mark, s), 0) << s << " in " << ::testing::PrintToString(events);
    EXPECT_TRUE(WellFormed(events));
}

using Act = void (*)(ContactLog&, rt::Collider&);
const Act kDestroyOtherNow = [](ContactLog&, rt::Collider& o) {
    rt::Scene::Current().DestroyImmediate(o.object());
};
// Destruction waits for the end of the frame here, but the case expects the same silence as the
// immediate one: even p2, next in line for the same begin, hears nothing of the fish.
const Act kDestroyOther = [](ContactLog&, rt::Collider& o) { rt::Destroy(o.object()); };
const Act kDestroySelfNow = [](ContactLog& self, rt::Collider&) {
    rt::Scene::Current().DestroyImmediate(self.object());
};
const Act kDeactivateSelf = [](ContactLog& self, rt::Collider&) { self.object().SetActive(false); };
const Act kDeactivateOther = [](ContactLog&, rt::Collider& o) { o.object().SetActive(false); };
const Act kDisableOtherCollider = [](ContactLog&, rt::Collider& o) { o.SetEnabled(false); };
const Act kDisableSelf = [](ContactLog& self, rt::Collider&) { self.SetEnabled(false); };

// The lists differ in reach. Destroying an object silences its own logs and any mention of it.
// Deactivating the fish or disabling its collider silences only its log, so the player may still
// hear the end. Disabling one receiver leaves p2 on the same object listening.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContactCallbackTest,
    ::testing::Values(CallbackCase{"DestroyOtherNow", kDestroyOtherNow, {"fish", "f:"}},
                      CallbackCase{"DestroyOtherAtFrameEnd", kDestroyOther, {"fish", "f:"}},
                      CallbackCase{"DestroySelfNow", kDestroySelfNow, {"p1:", "p2:", "player"}},
                      CallbackCase{"DeactivateSelf", kDeactivateSelf, {"p1:", "p2:", "player"}},
                      CallbackCase{"DeactivateOther", kDeactivateOther, {"f:"}},
                      CallbackCase{"DisableOtherCollider", kDisableOtherCollider, {"f:"}},
                      CallbackCase{"DisableReceiver", kDisableSelf, {"p1:"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, ReactivatedObjectBeginsAgain) {
    auto& player = Swimmer("player", {0, 0}, {0, 0}, false);
    // Half a unit apart with radii of 0.5, the circles overlap from the start and nothing moves,
    // so only the activation can begin or end the contact.
    auto& fish = Swimmer("fish", {-0.5f, 0}, {0, 0}, true);
    Log(player, "p");
    Run(3);
    fish.SetActive(false);
    Run(3);
    fish.SetActive(true);
    Run(3);
    EXPECT_EQ(Count(events, "p:TriggerBegin:fish"), 2);
    EXPECT_EQ(Count(events, "p:TriggerEnd:fish"), 1);
    // Ending on a stay shows that the single end came from the deactivation and that the second
    // contact is still open.
    EXPECT_EQ(events.back(), "p:TriggerStay:fish");
}

} // namespace
