// A portal moves only the player to its exit, then rests for its cooldown in grey.
#include "Script/Maze/Portal.h"
#include "../PlayField.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"

namespace {

using gametest::CountWith;
using gametest::PlayField;

// Builds a portal, its exit and the steps of walking into it. The tests read the result from the
// player's position, the portal's colour and the log.
class PortalTest : public PlayField {
protected:
    // A portal at the origin with an exit object at exitAt, its trigger 1 unit round.
    game::Portal& MakePortal(rt::Vec2 exitAt = {10, 5}) {
        // Kept in the fixture so that a test can compare the scene's own exit later. A second
        // MakePortal call points it at the new exit.
        exit = &host.scene().CreateObject("Exit");
        exit->transform().SetPosition(exitAt);
        auto& o = host.scene().CreateObject("Portal");
        o.AddComponent<rt::CircleCollider>(1.0f, rt::ColliderDef{.isTrigger = true});
        auto& portal = o.AddComponent<game::Portal>();
        // Set before the first frame, so the start-up line can already name the exit's position.
        portal.exitPoint = exit;
        return portal;
    }
    rt::Color ColorOf(game::Portal& p) { return p.GetComponent<rt::SpriteRenderer>()->color; }
    // Puts the player outside, then into the portal, and lets the contact happen.
    void Enter(game::PlayerController& player) {
        // Going outside first ends a contact that may still be running. Without it a player
        // already standing in the portal would make no new contact, as in the last Enter of the
        // cooldown test.
        player.transform().SetPosition(rt::Vec2{-5, 0});
        Frames(2);
        player.transform().SetPosition(rt::Vec2{0, 0});
        Frames(2);
    }

    rt::SceneObject* exit = nullptr;
};

TEST_F(PortalTest, TeleportsThePlayerThenRestsInGreyAndIsReadyAgainAfterTheCooldown) {
    auto& portal = MakePortal();
    // One second is 50 frames at the field's step of 0.02.
    portal.cooldownTime = 1;
    auto& player = MakePlayer({-5, 0}, true);
    Frames(2);
    EXPECT_TRUE(log.Contains("传送门已初始化，出口位置: (10.00, 5.00, 0.00)"));
    EXPECT_EQ(ColorOf(portal), portal.activeColor);
    EXPECT_TRUE(portal.IsAvailable());

    Enter(player);
    EXPECT_NEAR(player.transform().position().x, 10, 0.3f);
    EXPECT_NEAR(player.transform().position().y, 5, 0.3f);
    EXPECT_TRUE(log.Contains("开始传送玩家从 (0.00, 0.00, 0.00) 到 (10.00, 5.00, 0.00)"));
    EXPECT_TRUE(log.Contains("传送门开始冷却，冷却时间: 1秒"));
    EXPECT_TRUE(portal.IsOnCooldown());
    EXPECT_EQ(ColorOf(portal), portal.cooldownColor);
    // At most two frames, 0.04 seconds, have passed since the teleport, so nearly the whole second
    // is left.
    EXPECT_GT(portal.GetRemainingCooldown(), 0.5f);

    // A touch while resting only logs.
    Enter(player);
    // The player stays in the portal for two frames but is refused once: the beginning of the
    // contact is judged, not each step of it.
    EXPECT_EQ(CountWith(log, "传送门冷却中，无法传送"), 1);
    EXPECT_NEAR(player.transform().position().x, 0, 0.3f);

    // A paused game holds the rest.
    rt::Time::SetTimeScale(0);
    // 100 frames are 2 seconds of frame time, twice the cooldown, so a timer that ignored the time
    // scale would have run out.
    Frames(100);
    EXPECT_TRUE(portal.IsOnCooldown());
    rt::Time::SetTimeScale(1);
    // The player is still standing in the portal when the rest ends. It is not sent off then, or
    // the portal would be on cooldown again below.
    Seconds(1);
    EXPECT_FALSE(portal.IsOnCooldown());
    EXPECT_TRUE(log.Contains("传送门冷却结束，可以再次使用"));
    EXPECT_EQ(ColorOf(portal), portal.activeColor);
    EXPECT_EQ(portal.GetRemainingCooldown(), 0);

    Enter(player);
    // Two in all: the first entry and this one. The refused touch in between adds none.
    EXPECT_EQ(CountWith(log, "玩家已传送到位置: (10.00, 5.00, 0.00)"), 2);
}

TEST_F(PortalTest, OnlyTheObjectTaggedPlayerIsTeleported) {
    auto& portal = MakePortal();
    auto& fish = MakeFish(1, {-5, 0}, 0, true);
    auto& bullet = host.scene().CreateObject("Bullet");
    bullet.transform().SetPosition(rt::Vec2{-5, 0});
    bullet.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.gravityScale = 0});
    bullet.AddComponent<rt::CircleCollider>(0.1f, rt::ColliderDef{.isTrigger = true});
    // The player's controller without the tag is not the player either.
    auto& untagged = MakePlayer({-5, 0}, true);
    // MakePlayer sets the tag, so it is taken away here, before the first frame. What remains is a
    // full player controller that the portal must not accept.
    untagged.object().SetTag("Untagged");
    Frames(2);
    for (rt::SceneObject* o : {&fish.object(), &bullet, &untagged.object()})
        o->transform().SetPosition(rt::Vec2{0, 0});
    Frames(3);
    EXPECT_EQ(CountWith(log, "开始传送玩家"), 0);
    // A refused object must not start the cooldown either, or a passing fish could close the
    // portal to the player.
    EXPECT_FALSE(portal.IsOnCooldown());
    for (rt::SceneObject* o : {&fish.object(), &bullet, &untagged.object()})
        EXPECT_NEAR(o->transform().position().x, 0, 0.3f) << o->name();
}

TEST_F(PortalTest, SwitchedOffOrWithoutAnExitItSaysWhyAndStays) {
    struct Case {
        bool active;
        bool withExit;
        const char* line;
    };
    const Case cases[] = {{false, true, "传送门未激活，无法传送"}, {true, false, "传送门出口位置未设置！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto& portal = MakePortal();
        if (!c.withExit)
            portal.exitPoint = nullptr;
        // Switching the portal off must leave its contacts working, since the touch below still
        // has to log the reason.
        portal.SetActive(c.active);
        auto& player = MakePlayer({-5, 0}, true);
        Frames(2);
        // Only being switched off turns the portal grey. One without an exit keeps its active
        // colour, and just IsAvailable tells that it cannot be used.
        EXPECT_EQ(ColorOf(portal), c.active ? portal.activeColor : portal.cooldownColor);
        EXPECT_FALSE(portal.IsAvailable());
        Enter(player);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_NEAR(player.transform().position().x, 0, 0.3f);
        // The next pass puts a new portal on the same spot, so this one and its player have to go
        // first.
        host.scene().DestroyImmediate(portal.object());
        host.scene().DestroyImmediate(player.object());
        log.Clear();
    }
}

TEST_F(PortalTest, AnExitByPositionReusesThePortalsOwnPointAndNeverMovesTheScenesExit) {
    auto& portal = MakePortal({10, 5});
    rt::SceneObject* sceneExit = exit;
    portal.SetExitPoint(rt::Vec3{3, 4, 0});
    portal.SetExitPoint(rt::Vec3{-6, 2, 0});
    portal.SetExitPoint(rt::Vec3{7, -1, 0});
    // Gives objects marked for destruction a frame to go. The loop below also skips those still
    // being destroyed, so only live points are counted.
    Frames(1);
    int count = 0;
    rt::SceneObject* temp = nullptr;
    for (const auto& o : host.scene().roots())
        if (o->name() == game::Portal::kTempExitPointName && !o->IsDestroying()) {
            ++count;
            temp = o.get();
        }
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(temp);
    // The portal must use the very object that was found, not merely one at the same position.
    EXPECT_EQ(portal.exitPoint.get(), temp);
    EXPECT_EQ(temp->transform().position(), (rt::Vec3{7, -1, 0}));
    EXPECT_EQ(sceneExit->transform().position(), (rt::Vec3{10, 5, 0})) << "the scene's exit stays";
    EXPECT_TRUE(log.Contains("传送门出口位置设置为: (7.00, -1.00, 0.00)"));

    // Passing an object takes it as the exit itself. The logged position is still (10, 5), which
    // shows again that the three calls by position did not move it.
    portal.SetExitPoint(sceneExit);
    EXPECT_TRUE(log.Contains("传送门出口设置为: (10.00, 5.00, 0.00)"));
    // Null is allowed: it clears the exit and is logged as such.
    portal.SetExitPoint(nullptr);
    EXPECT_TRUE(log.Contains("传送门出口设置为: null"));
}

} // namespace
