// The stutter: the crowd check, the freeze and the jump ahead, the cooldown, and
// the afterimages that eat for the player.
#include "Script/Event/StutterManager.h"
#include "../PlayField.h"
#include "Runtime/Core/Random.h"
#include "Script/Event/Afterimage.h"
#include "Script/Event/EventManager.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/OceanCurrent.h"
#include "Script/ScoreManager.h"

#include <cmath>

namespace {

using gametest::PlayField;

class StutterManagerTest : public PlayField {
protected:
    // The player and the referee exist before the stutter manager, and one frame lets them all
    // start. The scene owns the objects; the pointers below are plain views of them.
    void SetUp() override {
        PlayField::SetUp();
        player = &MakePlayer();
        MakeReferee();
        stutter = &host.scene().CreateObject("Stutter").AddComponent<game::StutterManager>();
        Frames(1);
    }
    // n still fish on a circle of radius r around the player (at the origin).
    void Crowd(int n, float r) {
        for (int i = 0; i < n; ++i) {
            // Steps of 0.7 radians: the sixth fish sits at 3.5, well under a full turn of about
            // 6.28, so no two fish of these crowds share a spot.
            float a = static_cast<float>(i) * 0.7f;
            MakeFish(1, {r * std::cos(a), r * std::sin(a)});
        }
    }
    game::PlayerController* player = nullptr;
    game::StutterManager* stutter = nullptr;
};

// Pins both edges of the crowd check: a distance equal to the range counts as inside, and five is
// the smallest crowd that triggers.
TEST_F(StutterManagerTest, FiveFishAtExactlyTheRangeStartAStutterAndFourDoNot) {
    for (int n : {4, 5}) {
        SCOPED_TRACE(n);
        // Without this the second pass would have 4 + 5 = 9 fish around the player and would no
        // longer test the threshold.
        for (auto* f : rt::FindAll<game::Fish>())
            host.scene().DestroyImmediate(f->object());
        Crowd(n, stutter->detectionRange);
        stutter->StartStutterEvent();
        Frames(2);
        EXPECT_EQ(stutter->IsScreenFrozen(), n == 5);
        EXPECT_EQ(player->IsStuttering(), n == 5);
        stutter->StopStutterEvent();
        // Stopping does not cut short the wait of a stutter already running. 2.2 seconds outlast
        // its 2, so the next pass starts with a player who is free again.
        Seconds(2.2f); // the running stutter's wait ends
    }
    EXPECT_TRUE(log.Contains("卡顿事件启动：鱼数量阈值=5, 卡顿时间=2秒, 冷却时间=5秒"));
    // One trigger over both passes, so the four fish caused none.
    EXPECT_EQ(log.Count("卡顿效果触发：玩家周围有5条鱼，卡顿2秒，残影持续3秒，进入5秒冷却"), 1);
}

TEST_F(StutterManagerTest, TheCooldownKeepsStuttersFiveSecondsApart) {
    Crowd(6, 3);
    stutter->StartStutterEvent();
    Frames(1);
    EXPECT_TRUE(stutter->IsInCooldown());
    // The freeze ended after 2 seconds and the crowd is still there, so at 4.5 seconds it is the
    // cooldown alone that holds back a second stutter.
    Seconds(4.5f);
    EXPECT_EQ(gametest::CountWith(log, "卡顿效果触发"), 1);
    // 5 - 4.5 = 0.5, with some room for whole frames.
    EXPECT_NEAR(stutter->GetRemainingCooldownTime(), 0.5f, 0.05f);
    // Now 5.5 seconds in: the cooldown has run out and the waiting crowd triggers again without a
    // new start call.
    Seconds(1.0f);
    EXPECT_TRUE(log.Contains("卡顿冷却时间结束，可以再次触发卡顿"));
    EXPECT_EQ(gametest::CountWith(log, "卡顿效果触发"), 2);
}

TEST_F(StutterManagerTest,
       FrozenFishJumpByTheirOwnVelocityAndAFishSpawnedDuringTheFreezeJumpsTheFullDuration) {
    Crowd(5, 4);
    // Its speed of 3 differs from the late fish's 2, so a mix-up of the recorded velocities would
    // show.
    auto& swimmer = MakeFish(1, {-20, 5}, 3);
    auto& current = host.scene().CreateObject("Current").AddComponent<game::OceanCurrent>();
    // The swimmer has to be under way before the freeze, since the velocity it has then is the one
    // recorded and given back.
    Frames(2);
    stutter->StartStutterEvent();
    Frames(1);
    ASSERT_TRUE(stutter->IsScreenFrozen());
    EXPECT_FALSE(current.enabled());
    // Read once the freeze holds: this is both the place the fish must keep and the start of its
    // jump.
    const rt::Vec3 at = swimmer.transform().position();
    Seconds(0.5f);
    // Appears half a second into the freeze, so it was not among the fish frozen at the start. The
    // monitor has to find it within the next 0.3 seconds.
    auto& late = MakeFish(1, {10, -5}, 2);
    Seconds(0.3f);
    EXPECT_TRUE(log.Contains("检测到新生成的鱼，立即冻结"));
    // Taken after the fish was caught, so the little way it may have swum before that is already
    // in it.
    const rt::Vec3 lateAt = late.transform().position();
    EXPECT_NEAR(swimmer.transform().position().x, at.x, 1e-4f) << "held still";
    // 0.5 + 0.3 + 1.4 = 2.2 seconds, just past the 2 second freeze.
    Seconds(1.4f);
    ASSERT_FALSE(stutter->IsScreenFrozen());
    EXPECT_TRUE(current.enabled());
    // Each swims on at its own speed.
    EXPECT_NEAR(swimmer.object().GetComponent<rt::PhysicsBody>()->velocity().x, 3, 1e-4f);
    EXPECT_NEAR(late.object().GetComponent<rt::PhysicsBody>()->velocity().x, 2, 1e-4f);
    // The jump, measured before the fish swims on.
    EXPECT_TRUE(log.Contains(rt::Format("鱼 Fish 移动到预期位置: {0}", rt::Vec3{at.x + 3 * 2, at.y, 0})));
    // The late fish jumps 2 * 2 = 4 units, the full two seconds, although it was held for about
    // one and a half. The swimmer's jump is 3 * 2 = 6.
    EXPECT_TRUE(
        log.Contains(rt::Format("鱼 Fish 移动到预期位置: {0}", rt::Vec3{lateAt.x + 2 * 2, lateAt.y, 0})));
    EXPECT_TRUE(log.Contains("禁用了1个洋流脚本"));
    EXPECT_TRUE(log.Contains("恢复了1个洋流脚本"));
}

TEST_F(StutterManagerTest, FishASpawnerReleasesAsTheSceneFreezesGetTheirOwnVelocityBack) {
    rt::Random::Seed(3); // the spawn places, the same in every run
    // One fish a frame, far from the crowd: whenever the freeze or its monitor looks,
    // a fish released earlier in the same frame has not started swimming yet.
    auto& spawner = host.scene().CreateObject("Spawner").AddComponent<game::FishSpawner>();
    spawner.spawnInterval = 0;
    // A right-hand spawner sends its fish to the left, hence the -2 expected below.
    spawner.isLeftSpawner = false;
    spawner.spawnLineX = 33.5f;
    spawner.spawnLineLength = 20;
    spawner.fishConfigs.push_back(
        {std::make_shared<rt::ObjectTemplate>(rt::ObjectTemplate{
             "Spawned",
             [](rt::SceneObject& o) {
                 o.AddComponent<rt::SpriteRenderer>().sprite = gametest::Picture({1, 0.5f, 0.2f, 1});
                 // No gravity, so the vertical speed stays 0 and can be checked along with the
                 // horizontal one.
                 o.AddComponent<rt::PhysicsBody>(
                     rt::PhysicsBodyDef{.gravityScale = 0, .freezeRotation = true});
                 o.AddComponent<game::Fish>();
             }}),
         1, 2, 10, 0});
    Crowd(5, 4);
    Frames(3);
    stutter->StartStutterEvent();
    Frames(1);
    ASSERT_TRUE(stutter->IsScreenFrozen());
    // Past the 2 second freeze, during which the spawner has gone on releasing fish for the
    // monitor to catch.
    Seconds(2.1f);
    ASSERT_FALSE(stutter->IsScreenFrozen());
    EXPECT_TRUE(log.Contains("检测到新生成的鱼，立即冻结"));
    // Counts the fish whose velocity was recorded as zero. Such a fish would get zero back after
    // the freeze and stand still for good.
    int parked = 0;
    for (const auto& line : log.lines())
        if (line.text.starts_with("鱼 Spawned 当前位置") &&
            line.text.find("原始速度: (0.00, 0.00)") != std::string::npos)
            ++parked;
    EXPECT_EQ(parked, 0) << "recorded before it swam";
    int swimming = 0;
    for (game::Fish* fish : rt::FindAll<game::Fish>()) {
        // The name leaves out the crowd, whose fish stand still anyway.
        if (fish->object().name() != "Spawned" || !fish->HasStarted()) // this frame's is still to start
            continue;
        const rt::Vec2 v = fish->object().GetComponent<rt::PhysicsBody>()->velocity();
        EXPECT_NEAR(v.x, -2, 1e-4f) << "at " << fish->transform().position().y;
        EXPECT_NEAR(v.y, 0, 1e-4f);
        ++swimming;
    }
    // Keeps the loop from passing without checking anything: two seconds at a fish a frame must
    // leave more than a hundred swimmers.
    EXPECT_GT(swimming, 100);
}

TEST_F(StutterManagerTest, StoppingWhileFrozenUnfreezesAndRemovesTheAfterimagesAtOnce) {
    Crowd(5, 4);
    stutter->StartStutterEvent();
    Frames(1);
    ASSERT_EQ(stutter->afterimageCount(), 1u);
    EXPECT_TRUE(log.Contains("创建新残影，当前残影数量: 1"));
    // The freeze and the count are checked with no frame in between, so the stop itself must clear
    // them.
    stutter->StopStutterEvent();
    EXPECT_FALSE(stutter->IsScreenFrozen());
    EXPECT_EQ(stutter->afterimageCount(), 0u);
    // The count drops at once, while the afterimage objects are looked for after a frame.
    Frames(1);
    EXPECT_TRUE(rt::FindAll<game::Afterimage>().empty());
    EXPECT_TRUE(log.Contains("清理了所有残影"));
    EXPECT_TRUE(player->IsStuttering()) << "held until the running stutter's wait ends";
    Seconds(2.1f);
    EXPECT_FALSE(player->IsStuttering());
}

TEST_F(StutterManagerTest, AnAfterimageEatsWhatThePlayerCouldEatAndTheInvertedRuleSwapsIt) {
    host.scene().CreateObject("Score").AddComponent<game::ScoreManager>();
    auto& events = host.scene().CreateObject("Events").AddComponent<game::EventManager>();
    // The player's size stays 1, so fishSize alone decides. Size 0.5 passes 1 >= 0.501 and is
    // eaten; size 2 fails 1 >= 2.001. The inverted rule is the exact opposite, so an equal fish
    // becomes food.
    struct Case {
        float fishSize;
        bool inverted, eaten;
    };
    const Case cases[] = {
        {1.0f, false, false}, // P = F: needs P >= F + 0.001
        {0.5f, false, true},  {1.0f, true, true}, {0.5f, true, false}, {2.0f, true, true},
    };
    // At radius 6 the crowd triggers the stutter but leaves the origin, where the afterimage eats,
    // to the fish under test.
    Crowd(5, 6);
    // Set before the start, and long enough for the one afterimage to serve all five cases.
    stutter->afterimageDuration = 100;
    stutter->StartStutterEvent();
    Frames(1);
    ASSERT_EQ(stutter->afterimageCount(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fish " << c.fishSize << (c.inverted ? " inverted" : ""));
        // The type is written directly; no event has to run for the afterimage to follow the
        // inverted rule.
        events.activeType = c.inverted ? game::GameEventType::EatMechanicInverted : game::GameEventType::None;
        // The score adds up over the cases (30, 60, 90), so each one compares against its own
        // start.
        const int before = game::ScoreManager::Instance()->GetScore();
        auto& fish = MakeFish(1, {0, 0}, 0, true);
        fish.size = c.fishSize;
        fish.score = 30;
        // Turns empty when the fish is destroyed. An eaten fish must not be touched through the
        // plain reference any more.
        rt::Ref<game::Fish> ref(fish);
        Frames(3);
        EXPECT_EQ(!ref, c.eaten);
        EXPECT_EQ(game::ScoreManager::Instance()->GetScore() - before, c.eaten ? 30 : 0);
        // A spared fish would still lie at the origin in the next case, where the rule may be
        // swapped, and spoil its score.
        if (ref)
            host.scene().DestroyImmediate(fish.object());
    }
    EXPECT_TRUE(log.Contains("残影吃掉了鱼，玩家大小: 1, 鱼大小: 0.5"));
    EXPECT_TRUE(log.Contains("残影吃鱼获得积分: 30"));
    EXPECT_EQ(player->size, 1) << "the player does not grow";
}

TEST_F(StutterManagerTest, AnAfterimageGoesAfterItsLifetimeAndTellsTheManager) {
    Crowd(5, 4);
    stutter->StartStutterEvent();
    Frames(1);
    ASSERT_EQ(stutter->afterimageCount(), 1u);
    // Just over the afterimage's 3 seconds and still inside the 5 second cooldown, so no second
    // stutter can add a new one.
    Seconds(3.1f);
    EXPECT_EQ(stutter->afterimageCount(), 0u);
    EXPECT_TRUE(log.Contains("残影已移除，当前残影数量: 0"));
    EXPECT_TRUE(rt::FindAll<game::Afterimage>().empty());
}

} // namespace
