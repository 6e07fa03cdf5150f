// The bully fish: where it appears, what it hunts, and what beating it is worth.
#include "Script/Fish/BullyFish.h"
#include "../PlayField.h"
#include "Script/ScoreManager.h"

#include <cmath>

namespace {

using gametest::PlayField;

class BullyFishTest : public PlayField {
protected:
    // Builds a bully from its parts and activates it once they are in place. The body and trigger
    // are added only for the tests in which something has to touch it.
    game::BullyFish& Bully(bool withCollider = false) {
        auto& o = host.scene().CreateObject("BullyFish");
        o.AddComponent<rt::SpriteRenderer>();
        if (withCollider) {
            o.AddComponent<rt::PhysicsBody>(
                rt::PhysicsBodyDef{.type = rt::BodyType::Kinematic, .gravityScale = 0});
            o.AddComponent<rt::BoxCollider>(rt::Vec2{1, 1}, rt::ColliderDef{.isTrigger = true});
        }
        auto& b = o.AddComponent<game::BullyFish>();
        b.Activate();
        return b;
    }
};

// The offset from the player is (11, 5), and each axis is mirrored on its own. From x = 24 the
// bully lands on 35, still inside; from 31 it would be at 42, so it goes to 20. From y = 18 it
// would be at 23, so it goes to 13.
TEST_F(BullyFishTest, StartsAtItsOffsetFromThePlayerMirroredOnlyWhereItWouldBeOutsideItsArea) {
    struct Case {
        rt::Vec2 player, expected;
    };
    const Case cases[] = {
        {{0, 0}, {11, 5}},    {{24, 0}, {35, 5}}, // on the edge is inside
        {{31, 2}, {20, 7}},                       // right of 24 the offset points left
        {{-3, 18}, {8, 13}},                      // too high: below instead
        {{30, 17}, {19, 12}},                     // both
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "player at " << c.player.x << ", " << c.player.y);
        auto& player = MakePlayer(c.player);
        auto& bully = Bully();
        Frames(1);
        const rt::Vec3 p = bully.transform().position();
        // The tolerance covers the first step towards the player, taken in the same frame as the
        // placing.
        EXPECT_NEAR(p.x, c.expected.x, 0.2f);
        EXPECT_NEAR(p.y, c.expected.y, 0.2f);
        Frames(30);
        const rt::Vec3 q = bully.transform().position();
        EXPECT_LT(rt::Vec2::Distance(q.xy(), c.player), rt::Vec2::Distance(c.expected, c.player))
            << "it hunts instead of being placed again every frame";
        // Both go before the next case, so that the next bully finds only its own player.
        host.scene().DestroyImmediate(player.object());
        host.scene().DestroyImmediate(bully.object());
    }
}

// The scale is the larger of the bully's own and the player's size times 1.4. For size 0.25 that
// product is 0.35, so the own 0.55 stays; for size 2 it is 2.8.
TEST_F(BullyFishTest, AppearsBiggerThanAGrownPlayerAndKeepsItsOwnScaleForASmallOne) {
    struct Case {
        float playerSize, expectedScale;
    };
    const Case cases[] = {{0.25f, 0.55f}, {1.0f, 1.4f}, {2.0f, 2.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "player size " << c.playerSize);
        auto& player = MakePlayer({0, 0});
        player.size = c.playerSize;
        auto& o = host.scene().CreateObject("BullyFish");
        o.transform().SetLocalScale({0.55f, 0.55f, 1});
        o.AddComponent<rt::SpriteRenderer>();
        auto& bully = o.AddComponent<game::BullyFish>();
        bully.scaleToPlayer = 1.4f;
        bully.Activate();
        Frames(1);
        EXPECT_NEAR(o.transform().localScale().x, c.expectedScale, 1e-4f);
        EXPECT_NEAR(o.transform().localScale().y, c.expectedScale, 1e-4f);
        host.scene().DestroyImmediate(player.object());
        host.scene().DestroyImmediate(o);
    }
}

// The player's place is chosen so that the offset (11, 5) puts the bully on the origin, which
// makes the distances to the fish exact.
TEST_F(BullyFishTest, LocksAFishExactlyAtItsRangeButNotOneAsLargeAsThePlayer) {
    auto& player = MakePlayer({-11, -5});
    player.size = 1;
    auto& bully = Bully();
    Frames(1); // placed at (0, 0)
    // Nearer than the other fish, but as large as the player. Only its size can be the reason for
    // passing it over.
    auto& same = MakeFish(1, {0, 3});
    same.size = 1;
    auto& small = MakeFish(1, {bully.detectionRange, 0});
    small.size = 0.5f;
    bully.transform().SetPosition(rt::Vec2{0, 0}); // back from its first step towards the player
    Frames(1);
    EXPECT_EQ(bully.lockedFish(), &small);
    EXPECT_FLOAT_EQ(bully.moveSpeed(), bully.chaseSpeed);
    EXPECT_TRUE(log.Contains("BullyFish锁定目标：距离 5.0 的小鱼，锁定时间: 3秒，启动追击速度"));
}

// The fish is tiny but far beyond the detection range, so it must not draw the bully away.
TEST_F(BullyFishTest, WithNoSmallFishNearItHeadsForThePlayer) {
    auto& player = MakePlayer({0, 0});
    auto& bully = Bully();
    Frames(1);
    MakeFish(1, {-20, 0}).size = 0.1f;
    const float before = rt::Vec2::Distance(bully.transform().position().xy(), {0, 0});
    Frames(10);
    EXPECT_EQ(bully.lockedFish(), nullptr);
    EXPECT_LT(rt::Vec2::Distance(bully.transform().position().xy(), player.transform().position().xy()),
              before);
}

// With 2 health, the first hit scores nothing, the second is lethal and scores 50, and a third
// during the escape scores 50 more while health drops to -1.
TEST_F(BullyFishTest, TheLethalHitScoresFiftyAndAHitDuringTheEscapeScoresFiftyMore) {
    host.scene().CreateObject("Score").AddComponent<game::ScoreManager>();
    MakePlayer({0, 0});
    auto& bully = Bully(true);
    // Set before the first frame; the log line after the first hit, with 1 left, shows that it
    // took effect.
    bully.maxHealth = 2;
    Frames(1);
    auto bullet = gametest::BulletTemplate();
    // The bullet appears on top of the bully, and the two frames give the physics time to report
    // the contact.
    auto shoot = [&] {
        rt::Instantiate(*bullet, bully.transform().position());
        Frames(2);
    };
    shoot();
    EXPECT_EQ(game::ScoreManager::Instance()->GetScore(), 0);
    EXPECT_TRUE(log.Contains("BullyFish受到 1 点伤害，剩余生命：1"));
    shoot();
    EXPECT_TRUE(bully.IsEscaping());
    EXPECT_EQ(game::ScoreManager::Instance()->GetScore(), 50);
    shoot();
    EXPECT_EQ(game::ScoreManager::Instance()->GetScore(), 100);
    EXPECT_TRUE(log.Contains("BullyFish受到 1 点伤害，剩余生命：-1"));
    EXPECT_TRUE(rt::FindAll<game::Bullet>().empty()) << "each bullet that hits is gone";
    // Up and to the right, then gone.
    const rt::Vec3 at = bully.transform().position();
    Frames(5);
    const rt::Vec3 later = bully.transform().position();
    EXPECT_GT(later.x, at.x);
    // The escape climbs two units for each unit to the right.
    EXPECT_NEAR((later.y - at.y) / (later.x - at.x), 2.0f, 0.01f);
    // The reference turns false once the bully is destroyed, which the five seconds allow for.
    rt::Ref<game::BullyFish> ref(bully);
    Seconds(5);
    EXPECT_FALSE(ref);
}

// The contact is staged: the bully is moved onto the player only after the player's invincibility
// has been ended, since otherwise it might cost no life.
TEST_F(BullyFishTest, TouchingThePlayerCostsALifeAndStartsTheStraightSwim) {
    auto& player = MakePlayer({0, 0}, true);
    auto& bully = Bully(true);
    Frames(2);
    player.EndInvincibility();
    bully.transform().SetPosition(rt::Vec2{0, 0});
    Frames(2);
    EXPECT_EQ(player.lives, 2);
    EXPECT_TRUE(log.Contains("BullyFish与玩家碰撞（触发器），播放吃鱼音效并启动休息状态"));
    EXPECT_FLOAT_EQ(bully.moveSpeed(), 2);
}

} // namespace
