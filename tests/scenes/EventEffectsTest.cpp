// Level "1-1" with --test-mode: each event started by its key shows its effect.
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Event/Afterimage.h"
#include "Script/Event/EventBlock.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/MirrorObjectManager.h"
#include "Script/Event/MirrorPane.h"
#include "Script/Event/StutterManager.h"
#include "Script/Fish/BullyFish.h"
#include "Script/Fish/Fish.h"
#include "Script/FishSizeCue.h"
#include "Script/OceanCurrent.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"
#include "Script/SizeCueOutline.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace {

using game::EventManager;
using game::GameEventType;

using scenetest::CountWith;

// Starts one event by its key, lets the Ready phase pass, then checks what the event does to the
// scene, the player and the log, and often that its end undoes it. The event manager and player
// pointers come from the loaded scene and are used until the test ends. Waits for an end are
// bounded in frames, so an event that never stops fails the checks after the wait instead of
// hanging.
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
        // Pressed in the callback, so the frame sees a new press; the release keeps the key from
        // counting as held later.
        driver.Step(1, [&](long) { rt::Input::PressKey(key); });
        rt::Input::ReleaseKey(key);
        // Tests that check an effect straight after Start rely on this wait being longer than the
        // Ready phase and shorter than the event.
        driver.StepSeconds(1.7f);
    }
    // Counts afresh on each call, so it can be compared before and after an event.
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
    // Gives the panes time to notice the player's new place before the reflections are counted.
    driver.Step(2);
    EXPECT_GE(panes[0]->reflectionCount(), 1u);
    // 60 * 25 frames are 25 s at 60 frames a second, a ceiling and not the event's expected
    // length.
    driver.StepUntil([&] { return !events->IsEventActive(); }, 60 * 25);
    EXPECT_EQ(Count<game::MirrorPane>(), 0u);
}

// The panes find the fish near them through the physics world: every frame of a
// crowd swimming past (some turned back at the glass), each pane shows exactly the
// fish a walk over the whole scene finds in its reach, in the scene's order.
TEST_F(EventEffectsTest, PanesReflectExactlyTheFishInReachInSceneOrder) {
    Start(rt::Key::Alpha7);
    auto panes = driver.scene().FindAll<game::MirrorPane>();
    ASSERT_EQ(panes.size(), 2u);
    std::mt19937 rng(29);
    const char* kinds[] = {"Fish_Minnow", "Fish_Tang", "Fish_Snapper"};
    for (const game::MirrorPane* pane : panes) {
        const rt::Vec3 at = pane->transform().position();
        std::uniform_real_distribution<float> dx(-14, 14), dy(-8, 8);
        for (int i = 0; i < 60; ++i)
            rt::Instantiate(kinds[i % 3], at + rt::Vec3{dx(rng), dy(rng), 0});
    }
    int reflected = 0;
    for (int frame = 0; frame < 240; ++frame) {
        driver.Step(1);
        for (const game::MirrorPane* pane : panes) {
            const rt::Vec3 glass = pane->transform().position();
            std::vector<const rt::SceneObject*> wanted;
            auto inReach = [&](const rt::SceneObject& o) {
                const rt::Vec3 p = o.transform().position();
                const auto* sr = o.GetComponent<rt::SpriteRenderer>();
                if (std::fabs(p.x - glass.x) <= pane->reflectDistance &&
                    std::fabs(p.y - glass.y) <= pane->reflectHalfHeight && sr && sr->sprite && sr->enabled())
                    wanted.push_back(&o);
            };
            inReach(player->object());
            driver.scene().ForEach<game::Fish>([&](const game::Fish& f) { inReach(f.object()); });
            ASSERT_EQ(pane->reflectionCount(), wanted.size()) << "frame " << frame;
            for (std::size_t i = 0; i < wanted.size(); ++i) {
                const rt::SceneObject& shown = pane->object().child(i);
                const rt::Vec3 p = wanted[i]->transform().position();
                EXPECT_NEAR(shown.transform().position().x, game::MirrorPane::Reflect(p, glass.x).x, 1e-4f);
                EXPECT_NEAR(shown.transform().position().y, p.y, 1e-4f);
                EXPECT_EQ(shown.GetComponent<rt::SpriteRenderer>()->sprite,
                          wanted[i]->GetComponent<rt::SpriteRenderer>()->sprite);
            }
            reflected += static_cast<int>(wanted.size());
        }
    }
    EXPECT_GT(reflected, 240 * 20) << "a crowd by the glass";
}

// The size cue judges a fish as it arrives and all of them when the rule changes:
// through the events that change the rule (small eats big, the puzzle, the blind
// box) and the mirror that turns fish, with the player levelling up, every fish's
// ring is every frame what judging it afresh gives.
TEST_F(EventEffectsTest, SizeCueRingsMatchAFreshJudgementEveryFrame) {
    auto* cue = driver.scene().FindFirst<game::FishSizeCue>();
    ASSERT_TRUE(cue);
    cue->showCue = true;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> dx(-14, 14), dy(-7, 7);
    const char* kinds[] = {"Fish_Minnow", "Fish_Tang", "Fish_Angel", "Fish_Snapper"};
    int checked = 0;
    // A ring's width by picture, thickness and shape, as made afresh.
    std::map<std::tuple<const rt::Sprite*, int, game::SizeCueOutline::Shape>, int> widths;
    auto check = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 20 == 0)
                rt::Instantiate(kinds[frame / 20 % 4],
                                player->transform().position() + rt::Vec3{dx(rng), dy(rng), 0});
            player->lives = 3; // the crowd may bite, the run goes on
            driver.Step(1);
            driver.scene().ForEach<game::Fish>([&](const game::Fish& fish) {
                const game::FishSizeCue::Cue wanted = cue->CueFor(fish);
                const rt::SpriteRenderer* ring = game::FishSizeCue::OutlineOf(fish);
                const auto* body = fish.GetComponent<rt::SpriteRenderer>();
                if (wanted == game::FishSizeCue::Cue::None) {
                    EXPECT_TRUE(!ring || !ring->enabled()) << fish.object().name();
                    return;
                }
                ASSERT_TRUE(ring && ring->enabled() && ring->sprite && body && body->sprite);
                EXPECT_EQ(ring->color,
                          wanted == game::FishSizeCue::Cue::Danger ? cue->dangerColor : cue->edibleColor);
                EXPECT_EQ(ring->flipX, body->flipX);
                EXPECT_EQ(ring->sortingOrder, body->sortingOrder);
                // The ring its picture, size and cue ask for.
                const float scale = std::fabs(fish.transform().lossyScale().x);
                const int pixels = std::clamp(
                    static_cast<int>(std::lround(cue->outlineAtScaleOne / std::max(scale, 0.01f))), 2, 24);
                const auto shape = wanted == game::FishSizeCue::Cue::Danger
                                       ? game::SizeCueOutline::Shape::Spiked
                                       : game::SizeCueOutline::Shape::Soft;
                EXPECT_EQ(ring->sprite->name(), game::SizeCueOutline::NameFor(body->sprite->name(), shape));
                auto [made, fresh] =
                    widths.try_emplace(std::make_tuple(body->sprite.get(), pixels, shape), 0);
                if (fresh)
                    made->second =
                        game::SizeCueOutline::Make(*body->sprite, pixels, shape)->pixelRect().width;
                EXPECT_EQ(ring->sprite->pixelRect().width, made->second);
                ++checked;
            });
        }
    };
    player->useMouseControl = false; // keyboard steering, no key held: it stays put
    check(120);
    player->level = 3; // a level up the cue is not told of
    check(60);
    const std::pair<rt::Key, GameEventType> rules[] = {{rt::Key::Alpha1, GameEventType::EatMechanicInverted},
                                                       {rt::Key::Alpha4, GameEventType::Puzzle},
                                                       {rt::Key::Alpha3, GameEventType::FishBlindBox},
                                                       {rt::Key::Alpha7, GameEventType::Mirror}};
    for (const auto& [key, type] : rules) {
        Start(key);
        // Its first-time tip closed, as a player does.
        driver.Step(1, [](long) { rt::Input::PressKey(rt::Key::Space); });
        rt::Input::ReleaseKey(rt::Key::Space);
        ASSERT_EQ(events->activeType, type);
        check(240);
    }
    // Fish swimming into the glass from both sides turn back, rings and all.
    for (const game::MirrorPane* pane : driver.scene().FindAll<game::MirrorPane>())
        for (int i = 0; i < 8; ++i) {
            const rt::Vec3 at = pane->transform().position() + rt::Vec3{i % 2 ? 1.2f : -1.2f, i - 4.0f, 0};
            if (rt::SceneObject* o = rt::Instantiate(kinds[i % 4], at))
                o->GetComponent<game::Fish>()->SetDirection(i % 2 == 0);
        }
    check(120);
    EXPECT_GT(checked, 1000);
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
    // The six fish stand one radian apart on a circle of radius 5 round the player. Neighbours are
    // about 4.8 units apart (2 * 5 * sin 0.5), so they crowd the player without lying on it.
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i);
        rt::SceneObject* o = rt::Instantiate(
            "Fish_Minnow", player->transform().position() + rt::Vec3{5 * std::cos(a), 5 * std::sin(a), 0});
        // Stopped, so the crowd is still whole when the stutter looks for it.
        if (o)
            o->GetComponent<game::Fish>()->moveSpeed = 0;
    }
    driver.StepSeconds(0.6f);
    // One trigger and one afterimage, although the crowd stays in place for the whole wait.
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
    // With no key held the player stays where it is, and only the fish's own movement can form a
    // crowd.
    player->useMouseControl = false;
    driver.StepUntil([&] { return !events->IsEventActive(); }, 60 * 20);
    // At least one, since how often the fish gather depends on how they swim.
    EXPECT_GE(CountWith(driver.log(), "卡顿效果触发"), 1);
}

TEST_F(EventEffectsTest, BullyFishHuntsIsShotDownForFiftyPointsAndSwimsAway) {
    Start(rt::Key::Alpha2);
    EXPECT_TRUE(driver.log().Contains("BullyFish已生成"));
    ASSERT_EQ(Count<game::BullyFish>(), 1u);
    game::BullyFish* bully = driver.scene().FindFirst<game::BullyFish>();
    // Taken before the first hit, so the reward is measured as a difference.
    const int score = game::ScoreManager::Instance()->GetScore();
    // One bullet per point of health, placed on the fish so that aiming plays no part. The
    // position is read anew for each, as the fish keeps moving between shots.
    for (int i = 0; i < bully->maxHealth; ++i) {
        rt::Instantiate("Bullet", bully->transform().position());
        driver.Step(3);
    }
    EXPECT_TRUE(bully->IsEscaping());
    EXPECT_TRUE(driver.log().Contains("BullyFish逃跑，隐藏eventImage"));
    // A lower bound, because other points may be scored in the same time.
    EXPECT_GE(game::ScoreManager::Instance()->GetScore(), score + 50);
    // Up and to the right until it is gone (slower while it eats on the way).
    EXPECT_TRUE(driver.StepUntil([&] { return Count<game::BullyFish>() == 0; }, 60 * 15));
}

TEST_F(EventEffectsTest, SpeedBoostSpeedsThePlayerUpAndPutsTheSpeedBack) {
    // Read before the event begins; afterwards the field holds the boosted speed.
    const float before = player->mouseFollowSpeed;
    Start(rt::Key::Alpha0);
    EXPECT_EQ(events->activeType, GameEventType::SpeedBoost);
    EXPECT_FLOAT_EQ(player->mouseFollowSpeed, before * player->speedBoostMultiplier);
    driver.StepUntil([&] { return !events->IsEventActive(); }, 60 * 25);
    // Compared with the speed before the event, so a boost left behind or divided out twice would
    // show.
    EXPECT_FLOAT_EQ(player->mouseFollowSpeed, before);
}

TEST_F(EventEffectsTest, AFishInACurrentDriftsWithIt) {
    auto currents = driver.scene().FindAll<game::OceanCurrent>();
    ASSERT_EQ(currents.size(), 2u);
    game::OceanCurrent* low = currents[0];
    // Spawned at the current's own position, so it is inside from the first frame. No event is
    // needed here.
    rt::SceneObject* fish = rt::Instantiate("Fish_Angel", low->transform().position());
    ASSERT_TRUE(fish);
    driver.Step(3);
    auto* body = fish->GetComponent<rt::PhysicsBody>();
    auto* f = fish->GetComponent<game::Fish>();
    // The push is the direction scaled by the strength, and it is added to what the fish swims by
    // itself. A fish swimming at (1, 0) in a push of (0, 2) must move at (1, 2).
    const rt::Vec2 push = low->GetDirection() * low->GetStrength();
    EXPECT_NEAR(body->velocity().x, f->ownVelocity().x + push.x, 1e-3f);
    EXPECT_NEAR(body->velocity().y, f->ownVelocity().y + push.y, 1e-3f);
}

} // namespace
