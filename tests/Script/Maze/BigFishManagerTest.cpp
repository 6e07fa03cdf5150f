// The big fish comes at its score, pins the player's height and swallows the player
// into the belly level.
#include "Script/Maze/BigFishManager.h"
#include "../PlayField.h"
#include "Content/GameContent.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Input/Input.h"
#include "Script/Maze/BigFish.h"
#include "Script/ScoreManager.h"

namespace {

using gametest::CountWith;
using gametest::PlayField;

// Steps a small scene through frames and simulated seconds to follow the big fish from the score
// that calls it to the scene change that ends it. Cases write the score directly, and on a
// following frame the manager creates the fish from its template and takes hold of the player; the
// hold ends on request or once the fish is gone. Cases that loop reuse one scene, so each pass
// must remove its player, manager and fish and reset the score and log before the next begins.
class BigFishManagerTest : public PlayField {
protected:
    void SetUp() override {
        PlayField::SetUp();
        score = &host.scene().CreateObject("ScoreManager").AddComponent<game::ScoreManager>();
    }
    void TearDown() override {
        if (score)
            score->ResetScore();
        PlayField::TearDown();
    }
    static rt::TemplateRef BigFishTemplate() {
        return std::make_shared<rt::ObjectTemplate>(rt::ObjectTemplate{
            "BigFish", [](rt::SceneObject& o) {
                // Kinematic and trigger together let the fish swim at its own speed and report
                // touching the player without pushing it.
                o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.type = rt::BodyType::Kinematic});
                o.AddComponent<rt::BoxCollider>(rt::Vec2{4, 3}, rt::ColliderDef{.isTrigger = true});
                o.AddComponent<game::BigFish>().speed = 5;
            }});
    }
    // The spawn x is an offset from the player, not a place in the level: a player at x 2 gets its
    // fish at 22. Without a template the prefab stays unset, so a case can supply it later.
    game::BigFishManager& MakeManager(bool withTemplate = true) {
        auto& m = host.scene().CreateObject("BigFishManager").AddComponent<game::BigFishManager>();
        if (withTemplate)
            m.bigFishPrefab = BigFishTemplate();
        m.triggerScore = 100;
        m.spawnX = 20;
        return m;
    }
    std::size_t BigFishCount() { return host.scene().FindAll<game::BigFish>().size(); }

    game::ScoreManager* score = nullptr;
};

TEST_F(BigFishManagerTest, AScoreJumpingPastTheThresholdSpawnsOnTheNextFrameOnceOnly) {
    auto& player = MakePlayer({2, 3}, true);
    auto& manager = MakeManager();
    Frames(2);
    // One point short of the threshold of 100, which must not spawn anything however many frames
    // pass.
    score->currentScore = 99;
    Frames(5);
    EXPECT_EQ(BigFishCount(), 0u);
    // The score goes from 99 to 250 without ever being 100, so a check for equality would miss it.
    score->currentScore = 250;
    Frames(1);
    ASSERT_EQ(BigFishCount(), 1u);
    EXPECT_TRUE(manager.hasSpawned);
    EXPECT_TRUE(manager.IsPlayerLocked());
    EXPECT_TRUE(player.IsPlayerLocked()) << "the player ignores fish while held";
    auto* fish = host.scene().FindFirst<game::BigFish>();
    // The x tolerance leaves room for the fish having already swum a little at 5 a second, while
    // its height must match the player's.
    EXPECT_NEAR(fish->transform().position().x, 22, 0.2f);
    EXPECT_NEAR(fish->transform().position().y, 3, 1e-4f);
    EXPECT_TRUE(log.Contains("玩家位置: (2.00, 3.00, 0.00)，大鱼已生成在位置: (22.00, 3.00, 0.00)"));
    score->currentScore = 0; // a later fall changes nothing
    Frames(5);
    // This crosses the threshold a second time; the count stays at one because a manager spawns
    // once, not once per crossing.
    score->currentScore = 300;
    Frames(5);
    EXPECT_EQ(BigFishCount(), 1u);
}

TEST_F(BigFishManagerTest, AMissingTemplateWaitsSilentlyWithoutHoldingThePlayer) {
    auto& player = MakePlayer({0, 0}, true);
    auto& manager = MakeManager(false);
    Frames(2);
    score->currentScore = 500;
    // The score is well past the threshold all this while, yet neither the spawned mark nor the
    // hold may be set, or the manager would stop trying and the player would be held with no fish
    // coming.
    Frames(30);
    EXPECT_FALSE(manager.hasSpawned);
    EXPECT_FALSE(manager.IsPlayerLocked());
    EXPECT_FALSE(player.IsPlayerLocked());
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
    // Given a template later, it spawns at once.
    manager.bigFishPrefab = BigFishTemplate();
    Frames(1);
    EXPECT_EQ(BigFishCount(), 1u);
}

TEST_F(BigFishManagerTest, PinningHoldsThePlayersHeightOnlyWithLockPlayerY) {
    for (bool lockY : {true, false}) {
        SCOPED_TRACE(lockY);
        auto& player = MakePlayer({0, 2}, true);
        player.useMovementBounds = true;
        player.minX = -10;
        player.maxX = 10;
        player.minY = -10;
        player.maxY = 10;
        player.moveSpeed = 5;
        auto& manager = MakeManager();
        manager.lockPlayerY = lockY;
        manager.spawnX = 500; // far away: nothing is swallowed here
        Frames(2);
        score->currentScore = 100;
        Frames(1);
        ASSERT_TRUE(manager.IsPlayerLocked()) << "marked locked either way";
        EXPECT_TRUE(log.Contains("玩家Y轴已锁定到位置: 2，X轴仍可移动"));
        // Up and right on the keyboard for a second: the player rises only when not pinned,
        // and goes past its old bounds only while pinned (the ±1000 box).
        player.transform().SetPosition(rt::Vec2{9, 2});
        // A key counts as held until it is released, so both act through the whole second and must
        // be let go before the next pass makes its player.
        rt::Input::PressKey(rt::Key::W);
        rt::Input::PressKey(rt::Key::D);
        Seconds(1);
        rt::Input::ReleaseKey(rt::Key::W);
        rt::Input::ReleaseKey(rt::Key::D);
        const rt::Vec3 at = player.transform().position();
        if (lockY) {
            EXPECT_NEAR(at.y, 2, 0.001f);
            // Starting from x 9, ending beyond 12 is possible only if the old limit of 10 no
            // longer applies.
            EXPECT_GT(at.x, 12);
            EXPECT_EQ(player.maxX, game::BigFishManager::kLockedHalfWidth);
        } else {
            EXPECT_GT(at.y, 4);
            // A step taken from just inside 10 can end a little beyond it; at 5 a second the 0.2
            // allows for a step of 0.04 seconds.
            EXPECT_LE(at.x, 10.2f); // clamped before each step
        }
        manager.RestorePlayerControl();
        EXPECT_FALSE(manager.IsPlayerLocked());
        // Restoring by hand switches the bounds off altogether, unlike the release after the fish
        // has gone, which puts the earlier bounds back.
        EXPECT_FALSE(player.useMovementBounds);
        EXPECT_TRUE(log.Contains("玩家控制已恢复，Y轴锁定已解除，X轴移动已恢复"));
        host.scene().DestroyImmediate(player.object());
        host.scene().DestroyImmediate(manager.object());
        // The fish are objects of their own and do not go with their manager, so they are looked
        // up and removed separately.
        for (auto* f : host.scene().FindAll<game::BigFish>())
            host.scene().DestroyImmediate(f->object());
        // With the score left at 100, the next pass's manager could spawn during its first two
        // frames, before the case is ready; an uncleared log would let old lines satisfy the new
        // checks.
        score->currentScore = 0;
        log.Clear();
    }
}

// However the big fish goes (swimming off past the level's end, or removed), a
// player it can no longer reach is let go, with the bounds it had before the hold.
TEST_F(BigFishManagerTest, TheHoldEndsWhenTheBigFishIsGone) {
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "swims off");
        auto& player = MakePlayer({0, 2}, true);
        player.useMovementBounds = true;
        player.minX = -10;
        player.maxX = 30;
        player.minY = -6;
        player.maxY = 6;
        auto& manager = MakeManager();
        manager.bigFishLeaveX = -20;
        Frames(2);
        score->currentScore = 100;
        Frames(1);
        ASSERT_TRUE(manager.IsPlayerLocked());
        // A Ref turns false when its object is destroyed, which lets the checks below ask whether
        // the fish still exists; a plain pointer could not tell.
        rt::Ref<rt::SceneObject> fish = manager.bigFish();
        ASSERT_TRUE(fish);
        // Behind the big fish, where it never comes.
        player.transform().SetPosition(rt::Vec2{fish->transform().position().x + 6, 2});
        if (removed)
            rt::Destroy(*fish);
        // Five seconds carry the fish 25 units, from 20 to about -5, still short of -20, so the
        // hold must last. A removed fish needs only a few frames for the manager to notice.
        Seconds(removed ? 0.1f : 5);
        if (!removed) {
            EXPECT_TRUE(fish) << "still on its way out";
            EXPECT_TRUE(manager.IsPlayerLocked());
            Seconds(3); // from x 20 past -20 at 5 a second
        }
        EXPECT_FALSE(fish);
        EXPECT_FALSE(manager.IsPlayerLocked());
        EXPECT_TRUE(player.useMovementBounds);
        EXPECT_EQ(player.minX, -10);
        EXPECT_EQ(player.maxY, 6);
        EXPECT_TRUE(log.Contains("大鱼已离开，玩家恢复自由"));
        host.scene().DestroyImmediate(player.object());
        host.scene().DestroyImmediate(manager.object());
        score->currentScore = 0;
        log.Clear();
    }
}

TEST_F(BigFishManagerTest, TheBigFishSwimsInAndSwallowingThePlayerLoadsTheBelly) {
    rt::SceneManager::Instance().Register(game::BigFish::kBellyScene,
                                          [](rt::Scene& s) { s.CreateObject("Belly"); });
    MakePlayer({0, 0}, true);
    MakeManager();
    Frames(2);
    score->currentScore = 100;
    Frames(1);
    auto* fish = host.scene().FindFirst<game::BigFish>();
    ASSERT_TRUE(fish);
    const float startX = fish->transform().position().x;
    Seconds(1);
    // The fish is looked up again before its pointer is used, since an early swallow would have
    // replaced the scene it lives in.
    ASSERT_TRUE(host.scene().FindFirst<game::BigFish>());
    EXPECT_NEAR(fish->transform().position().x, startX - 5, 0.3f);
    // About 15 units remain to the player at x 0, three seconds at 5 a second, so five are enough
    // for contact and the scene change. The fish pointer is not used after this.
    Seconds(5);
    EXPECT_TRUE(log.Contains("大鱼检测到碰撞: Player, 标签: Player"));
    EXPECT_TRUE(log.Contains("玩家碰到大鱼，准备跳转场景"));
    EXPECT_EQ(rt::ActiveSceneName(), game::BigFish::kBellyScene);
    EXPECT_TRUE(host.scene().FindObject("Belly"));
    game::GameContent::Register(); // the real belly for the tests that follow
}

} // namespace
