// Level "1-1" with --test-mode: each event started by its key shows its effect.
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Script/Event/Afterimage.h"
#include "Script/Event/EventBlock.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/MirrorObjectManager.h"
#include "Script/Event/MirrorPane.h"
#include "Script/Event/StutterManager.h"
#include "Script/Fish/BullyFish.h"
#include "Script/Fish/Fish.h"
#include "Script/OceanCurrent.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::EventManager;
using game::GameEventType;

using scenetest::CountWith;

class EventEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scenetest::LoadInTestMode(driver, "1-1"));
        events = driver.scene().FindFirst<EventManager>();
        player = driver.scene().FindFirst<game::PlayerController>();
        ASSERT_TRUE(events && player);
    }
    void TearDown() override { scenetest::EndTestMode(); }
    // Taps the key and lets the Ready phase pass.
    void Start(rt::Key key) {
        driver.Step(1, [&](long) { rt::Input::PressKey(key); });
        rt::Input::ReleaseKey(key);
        driver.StepSeconds(1.7f);
    }
    template <class T> std::size_t Count() { return driver.scene().FindAll<T>().size(); }

    rt::HeadlessDriver driver;
    EventManager* events = nullptr;
    game::PlayerController* player = nullptr;
};

TEST_F(EventEffectsTest, MirrorRevealsTwoPanesThatReflectAndHidesThemAtTheEnd) {
    ASSERT_TRUE(events->mirrorObjectManager);
    EXPECT_EQ(Count<game::MirrorPane>(), 0u) << "hidden until the event";
    Start(rt::Key::Alpha7);
    EXPECT_EQ(events->activeType, GameEventType::Mirror);
    auto panes = driver.scene().FindAll<game::MirrorPane>();
    ASSERT_EQ(panes.size(), 2u);
    // Put the player beside one pane: its reflection shows on the other side.
    player->transform().SetPosition(panes[0]->transform().position() + rt::Vec3{-3, 0, 0});
    driver.Step(2);
    EXPECT_GE(panes[0]->reflectionCount(), 1u);
    driver.StepUntil([&] { return !events->IsEventActive(); }, 60 * 25);
    EXPECT_EQ(Count<game::MirrorPane>(), 0u);
}

TEST_F(EventEffectsTest, MaterialLossScattersBlocksThatTeleportThePlayerAndClearsThem) {
    Start(rt::Key::Alpha9);
    EXPECT_EQ(events->activeType, GameEventType::MaterialLoss);
    EXPECT_TRUE(driver.log().Contains("Spawned 6 material blocks!"));
    driver.Step(2);
    auto blocks = driver.scene().FindAll<game::EventBlock>();
    ASSERT_EQ(blocks.size(), 6u);
    // A block that is not resting from a fish it just sent.
    game::EventBlock* first = nullptr;
    for (game::EventBlock* b : blocks)
        if (!first && b->CanTeleport())
            first = b;
    ASSERT_TRUE(first && first->targetBlock);
    player->transform().SetPosition(first->transform().position());
    driver.Step(3);
    EXPECT_EQ(CountWith(driver.log(), "玩家 从方块 "), 1);
    EXPECT_LE(rt::Vec3::Distance(player->transform().position(), first->targetBlock->transform().position()),
              1.5f + 0.5f);
    // A still fish put on another block that is ready is sent on as well.
    game::EventBlock* second = nullptr;
    for (game::EventBlock* b : blocks)
        if (!second && b != first && b != first->targetBlock.get() && b->CanTeleport() && b->targetBlock)
            second = b;
    ASSERT_TRUE(second);
    rt::SceneObject* fish = rt::Instantiate("Fish_Minnow", second->transform().position());
    ASSERT_TRUE(fish);
    fish->GetComponent<game::Fish>()->moveSpeed = 0;
    const int sentFish = CountWith(driver.log(), "鱼 从方块 ");
    driver.Step(3);
    EXPECT_GE(CountWith(driver.log(), "鱼 从方块 "), sentFish + 1);
    EXPECT_LE(rt::Vec3::Distance(fish->transform().position(), second->targetBlock->transform().position()),
              1.5f + 0.5f);
    driver.StepUntil([&] { return !events->IsEventActive(); }, 60 * 25);
    driver.Step(1);
    EXPECT_TRUE(driver.log().Contains("Cleared all material blocks!"));
    EXPECT_EQ(Count<game::EventBlock>(), 0u);
}

TEST_F(EventEffectsTest, StutterFreezesACrowdAndLeavesAnAfterimage) {
    Start(rt::Key::Alpha8);
    EXPECT_EQ(events->activeType, GameEventType::Stutter);
    // A still crowd around a still player (keyboard steering, no key held).
    player->useMouseControl = false;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i);
        rt::SceneObject* o = rt::Instantiate(
            "Fish_Minnow", player->transform().position() + rt::Vec3{5 * std::cos(a), 5 * std::sin(a), 0});
        if (o)
            o->GetComponent<game::Fish>()->moveSpeed = 0;
    }
    driver.StepSeconds(0.6f);
    EXPECT_EQ(CountWith(driver.log(), "卡顿效果触发"), 1);
    EXPECT_TRUE(player->IsStuttering());
    EXPECT_EQ(Count<game::Afterimage>(), 1u);
    driver.StepUntil([&] { return !events->IsEventActive(); }, 60 * 20);
    EXPECT_TRUE(driver.log().Contains("卡顿事件结束"));
    EXPECT_TRUE(driver.log().Contains("卡顿事件停止，冷却状态已重置，画面已恢复"));
}

TEST_F(EventEffectsTest, StutterComesFromTheLevelsOwnFishWithoutAPlantedCrowd) {
    // The fish of "1-1" as they swim: a player waiting in the water has to meet a
    // crowd within the event's time, or the event shows nothing at all.
    Start(rt::Key::Alpha8);
    player->useMouseControl = false;
    driver.StepUntil([&] { return !events->IsEventActive(); }, 60 * 20);
    EXPECT_GE(CountWith(driver.log(), "卡顿效果触发"), 1);
}

TEST_F(EventEffectsTest, BullyFishHuntsIsShotDownForFiftyPointsAndSwimsAway) {
    Start(rt::Key::Alpha2);
    EXPECT_TRUE(driver.log().Contains("BullyFish已生成"));
    ASSERT_EQ(Count<game::BullyFish>(), 1u);
    game::BullyFish* bully = driver.scene().FindFirst<game::BullyFish>();
    const int score = game::ScoreManager::Instance()->GetScore();
    for (int i = 0; i < bully->maxHealth; ++i) {
        rt::Instantiate("Bullet", bully->transform().position());
        driver.Step(3);
    }
    EXPECT_TRUE(bully->IsEscaping());
    EXPECT_TRUE(driver.log().Contains("BullyFish逃跑，隐藏eventImage"));
    EXPECT_GE(game::ScoreManager::Instance()->GetScore(), score + 50);
    // Up and to the right until it is gone (slower while it eats on the way).
    EXPECT_TRUE(driver.StepUntil([&] { return Count<game::BullyFish>() == 0; }, 60 * 15));
}

TEST_F(EventEffectsTest, SpeedBoostSpeedsThePlayerUpAndPutsTheSpeedBack) {
    const float before = player->mouseFollowSpeed;
    Start(rt::Key::Alpha0);
    EXPECT_EQ(events->activeType, GameEventType::SpeedBoost);
    EXPECT_FLOAT_EQ(player->mouseFollowSpeed, before * player->speedBoostMultiplier);
    driver.StepUntil([&] { return !events->IsEventActive(); }, 60 * 25);
    EXPECT_FLOAT_EQ(player->mouseFollowSpeed, before);
}

TEST_F(EventEffectsTest, AFishInACurrentDriftsWithIt) {
    auto currents = driver.scene().FindAll<game::OceanCurrent>();
    ASSERT_EQ(currents.size(), 2u);
    game::OceanCurrent* low = currents[0];
    rt::SceneObject* fish = rt::Instantiate("Fish_Angel", low->transform().position());
    ASSERT_TRUE(fish);
    driver.Step(3);
    auto* body = fish->GetComponent<rt::PhysicsBody>();
    auto* f = fish->GetComponent<game::Fish>();
    const rt::Vec2 push = low->GetDirection() * low->GetStrength();
    EXPECT_NEAR(body->velocity().x, f->ownVelocity().x + push.x, 1e-3f);
    EXPECT_NEAR(body->velocity().y, f->ownVelocity().y + push.y, 1e-3f);
}

} // namespace
