/*
 * Runs events from trigger to clean-up and checks effects, timer text and log lines at exact
 * frames. TriggerEvent shows the display and enters the Ready phase, 24 frames at the rig's step.
 * The effect starts in the last of them, then a countdown or the wait for puzzle gaps runs, and
 * the clean-up undoes the effect and leaves the manager idle. Triggering while another event runs
 * cleans that one up first. Many checks compare the text, order or number of log lines, so
 * changing a message can fail a test.
 */
#include "Script/Event/EventManager.h"

#include "tests/Script/Event/EventRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using eventtest::EventRig;
using eventtest::RigOptions;
using game::GameEventType;

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Position of the first line that equals text, or -1 if there is none. Comparing two positions
// tells which message came first, but only once -1 has been ruled out.
std::ptrdiff_t IndexOf(const rt::LogCapture& log, const std::string& text) {
    const auto& lines = log.lines();
    auto it = std::find_if(lines.begin(), lines.end(), [&](const rt::LogLine& l) { return l.text == text; });
    return it == lines.end() ? -1 : it - lines.begin();
}

TEST(EventManagerTest, ReadyFreezesAtTimeScaleZeroThenTheEffectRunsItsCourse) {
    EventRig rig;
    game::EventManager& em = rig.events();
    EXPECT_FALSE(rig.shown()) << "hidden from creation on";

    em.TriggerEvent(GameEventType::InvertMovement, "反向", 2);
    EXPECT_TRUE(em.IsEventActive());
    EXPECT_EQ(rig.timer(), "Ready...");
    EXPECT_TRUE(rig.log().Contains("EventManager: 事件触发 - 类型: InvertMovement, 总触发次数: 1"));

    rt::Time::SetTimeScale(0);
    // 200 frames are far more than Ready lasts, yet none counts at time scale 0, so the full 24
    // are still due afterwards.
    rig.Frames(200);
    EXPECT_EQ(em.activeType, GameEventType::InvertMovement);
    EXPECT_EQ(rig.timer(), "Ready...");
    EXPECT_FALSE(rig.player().IsMovementInverted()) << "the effect waits for the end of Ready";

    rt::Time::SetTimeScale(1);
    rig.Frames(EventRig::kReadyFrames - 1);
    EXPECT_FALSE(rig.player().IsMovementInverted());
    rig.Frames(1);
    EXPECT_TRUE(rig.player().IsMovementInverted());
    // 2 - 1/16 = 1.9375 prints as 1.9 and leaves 31 steps, which with the cleaning-up frame make
    // the 32 below.
    EXPECT_EQ(rig.timer(), "1.9"); // the first countdown step runs in the frame of the effect

    // 2 s of countdown at 1/16 s a frame, plus the frame that cleans up.
    EXPECT_EQ(rig.FramesUntilIdle(), 32);
    EXPECT_FALSE(rig.player().IsMovementInverted());
    EXPECT_FALSE(rig.shown());
    EXPECT_EQ(em.activeType, GameEventType::None);
    // Hiding the display does not clear the text; the last countdown value stays.
    EXPECT_EQ(rig.timer(), "0.0");
}

TEST(EventManagerTest, ATriggerPreEmptsTheRunningEventAfterItsCleanUp) {
    EventRig rig;
    game::EventManager& em = rig.events();
    em.TriggerEvent(GameEventType::FishAcceleration, "加速", 20);
    rig.Frames(EventRig::kReadyFrames);
    game::Fish& fish = *rig.fish().front();
    EXPECT_FLOAT_EQ(fish.moveSpeed, 3 * em.fishSpeedBoostMultiplier);

    em.TriggerEvent(GameEventType::EatMechanicInverted, "以小吃大", 20);
    // No frame has run since the second trigger: the first event's speed is put back inside
    // TriggerEvent itself.
    EXPECT_FLOAT_EQ(fish.moveSpeed, 3);
    std::ptrdiff_t cleanUp = IndexOf(rig.log(), "恢复了 1 条鱼的原始速度");
    std::ptrdiff_t second =
        IndexOf(rig.log(), "EventManager: 事件触发 - 类型: EatMechanicInverted, 总触发次数: 2");
    // A missing clean-up line would be -1 and let the order check below pass.
    ASSERT_GE(cleanUp, 0);
    EXPECT_GT(second, cleanUp);
    EXPECT_EQ(em.activeType, GameEventType::EatMechanicInverted);
    EXPECT_EQ(em.GetEventCount(), 2);
    EXPECT_EQ(rig.timer(), "Ready...");
    EXPECT_EQ(rig.name(), "以小吃大");
}

TEST(EventManagerTest, APreEmptedSpeedBoostInItsReadyPhaseLeavesThePointerSpeedAlone) {
    EventRig rig;
    rig.player().mouseFollowSpeed = 6;
    rig.events().TriggerEvent(GameEventType::SpeedBoost, "加速", 20);
    // Three frames are well inside Ready, so no boost has been applied and the clean-up has
    // nothing to undo. Writing any other speed back would replace the 6.
    rig.Frames(3);
    rig.events().TriggerEvent(GameEventType::EatMechanicInverted, "以小吃大", 20);
    EXPECT_FLOAT_EQ(rig.player().mouseFollowSpeed, 6);

    rig.events().TriggerEvent(GameEventType::SpeedBoost, "加速", 1);
    rig.Frames(EventRig::kReadyFrames);
    EXPECT_FLOAT_EQ(rig.player().mouseFollowSpeed, 6 * rig.player().speedBoostMultiplier);
    rig.FramesUntilIdle();
    EXPECT_FLOAT_EQ(rig.player().mouseFollowSpeed, 6);
}

TEST(EventManagerTest, ZeroAndNegativeDurationsEndInTheStepThatEndsReady) {
    struct Case {
        GameEventType type;
        float duration;
        const char* cleanUpLine;
        const char* timerAfter;
    };
    // The timer text tells the paths apart: with 0 no countdown step writes it, so the Ready text
    // stays, while -1 writes the endless sign before ending. A fish acceleration at -1 does not
    // run on, unlike a puzzle with open gaps.
    const Case cases[] = {
        {GameEventType::FishAcceleration, 0, "恢复了 1 条鱼的原始速度", "Ready..."},
        {GameEventType::FishAcceleration, -1, "恢复了 1 条鱼的原始速度", "∞"},
        {GameEventType::Puzzle, 0, "拼图事件结束：清除拼图", "Ready..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::ToString(c.type)) + " " + std::to_string(c.duration));
        RigOptions o;
        o.puzzle = true;
        EventRig rig(o);
        rig.events().TriggerEvent(c.type, "x", c.duration);
        rig.Frames(EventRig::kReadyFrames - 1);
        ASSERT_TRUE(rig.events().IsEventActive());
        // Frame returns only the lines of this one frame, so the clean-up is shown to happen in
        // the very frame that ends Ready.
        auto lines = rig.Frame();
        EXPECT_TRUE(Has(lines, c.cleanUpLine));
        EXPECT_FALSE(rig.events().IsEventActive());
        EXPECT_FALSE(rig.shown());
        EXPECT_EQ(rig.timer(), c.timerAfter);
    }
}

TEST(EventManagerTest, APuzzleWithoutGapsEndsOnItsFirstCheck) {
    // No gaps asked for, or none built (no picture to cut): either way nothing can
    // be filled, and the event must not wait for gaps that do not exist.
    struct Case {
        const char* name;
        int count;
        bool picture;
    };
    for (const Case& c : {Case{"count 0", 0, true}, Case{"no picture", 3, false}}) {
        SCOPED_TRACE(c.name);
        RigOptions o;
        o.puzzle = true;
        o.puzzleCount = c.count;
        o.puzzlePicture = c.picture;
        EventRig rig(o);
        rig.events().TriggerEvent(GameEventType::Puzzle, "拼图", -1);
        rig.Frames(EventRig::kReadyFrames - 1);
        auto lines = rig.Frame();
        // Keeps the lines that begin with the puzzle event's prefix, so that other messages of the
        // frame cannot disturb the exact comparison of start, completion and clean-up.
        std::erase_if(lines, [](const std::string& l) { return l.rfind("拼图事件", 0) != 0; });
        const std::vector<std::string> expected = {"拼图事件开始：生成拼图，缺口总数: 0",
                                                   "拼图事件完成：所有缺口已消失", "拼图事件结束：清除拼图"};
        EXPECT_EQ(lines, expected);
        EXPECT_FALSE(rig.events().IsEventActive());
        EXPECT_FALSE(rig.puzzle().isPuzzleEventActive) << "the end clears the puzzle's flag";
    }
}

TEST(EventManagerTest, APuzzleWaitsForTheGapsActuallyBuilt) {
    // Gaps this large leave room for one position only in the default area.
    RigOptions o;
    o.puzzle = true;
    o.puzzleCount = 3;
    o.puzzlePicture = true;
    o.puzzleGapSide = 20;
    EventRig rig(o);
    rig.events().TriggerEvent(GameEventType::Puzzle, "拼图", -1);
    rig.Frames(EventRig::kReadyFrames);
    // Three gaps were asked for but one was built, and the wait counts the built ones. Counting
    // all three would leave the event open after the single call below.
    EXPECT_TRUE(rig.log().Contains("拼图事件开始：生成拼图，缺口总数: 1"));
    EXPECT_TRUE(rig.log().Contains("无法为拼图位置 2 找到合适的位置"));
    rig.events().OnGapDestroyed();
    // The last gap does not end the event inside the call; a later frame notices it.
    EXPECT_GT(rig.FramesUntilIdle(), 0);
    EXPECT_EQ(rig.log().Count("拼图事件完成：所有缺口已消失"), 1);
}

TEST(EventManagerTest, APuzzleWaitsForItsGapsAndAPreEmptedWaitStaysQuiet) {
    RigOptions o;
    o.puzzle = true;
    o.puzzleCount = 2;
    o.puzzlePicture = true;
    EventRig rig(o);
    game::EventManager& em = rig.events();
    em.TriggerEvent(GameEventType::Puzzle, "拼图", -1);
    rig.Frames(EventRig::kReadyFrames);
    EXPECT_EQ(rig.timer(), "∞");
    // A second puzzle replaces the first; only its own wait may report the end.
    em.TriggerEvent(GameEventType::Puzzle, "拼图", -1);
    rig.Frames(EventRig::kReadyFrames + 20);
    ASSERT_TRUE(em.IsEventActive()) << "gaps still open";
    EXPECT_FLOAT_EQ(rig.bar1()->value(), 1);

    em.OnGapDestroyed();
    em.OnGapDestroyed();
    em.OnGapDestroyed(); // no gap left: nothing
    EXPECT_EQ(rig.log().Count("缺口消失，剩余缺口数量: 1"), 1);
    EXPECT_EQ(rig.log().Count("缺口消失，剩余缺口数量: 0"), 1);
    // Still the line of the second call: the third logged nothing and did not take the count below
    // zero.
    EXPECT_EQ(rig.log().lines().back().text, "缺口消失，剩余缺口数量: 0");
    rig.FramesUntilIdle();
    rig.Frames(20);
    EXPECT_EQ(rig.log().Count("拼图事件完成：所有缺口已消失"), 1);
    // Two clean-ups for one completion: the pre-empted puzzle is cleared too, but does not report
    // itself as completed.
    EXPECT_EQ(rig.log().Count("拼图事件结束：清除拼图"), 2);
}

TEST(EventManagerTest, AGapOutsideAPuzzleChangesNothing) {
    RigOptions o;
    o.puzzle = true;
    EventRig rig(o);
    game::EventManager& em = rig.events();
    // Watches for new log lines, because a gap that is counted writes one.
    auto quiet = [&] {
        std::size_t before = rig.log().lines().size();
        em.OnGapDestroyed();
        return rig.log().lines().size() == before;
    };
    EXPECT_TRUE(quiet()) << "idle";
    em.TriggerEvent(GameEventType::Mirror, "镜子", 5);
    rig.Frames(EventRig::kReadyFrames + 2);
    EXPECT_TRUE(quiet()) << "another event";
}

// While the blind box runs, edible fish near the player turn to swim away from it.
TEST(EventManagerTest, TheBlindBoxTurnsNearbyEdibleFishAwayUntilItsCleanUpStopsTheWatch) {
    RigOptions o;
    o.disguise = true;
    o.fish = 9;
    EventRig rig(o);
    rig.player().level = 2; // the watch reaches 3 × 2 + 1 = 7 units
    // turned says whether the watch should flip the fish, so the expected direction is swimsRight
    // != turned. The reach of 7 units is probed from both sides with 6.9 and 7.1, and a fish of
    // the player's own level 2 still counts as edible.
    struct Row {
        const char* what;
        rt::Vec2 at;
        int level;
        bool swimsRight;
        bool turned;
    };
    const Row rows[] = {
        {"right of the player, swimming at it", {5, 0}, 1, false, true},
        {"left of the player, swimming at it", {-5, 0}, 2, true, true},
        {"right, already swimming away", {5, 2}, 1, true, false},
        {"left, already swimming away", {-5, 2}, 1, false, false},
        {"straight above counts as left", {0, 4}, 1, true, true},
        {"just inside the reach", {6.9f, 0}, 1, false, true},
        {"just beyond the reach", {0, -7.1f}, 1, true, false},
        {"bigger than the player", {3, 0}, 3, false, false},
        {"far away", {20, 0}, 1, false, false},
    };
    std::vector<game::Fish*> fish = rig.fish();
    ASSERT_EQ(fish.size(), std::size(rows));
    for (std::size_t i = 0; i < fish.size(); ++i) {
        // Stationary fish keep the distances given in rows while the frames run.
        fish[i]->moveSpeed = 0;
        fish[i]->level = rows[i].level;
        fish[i]->transform().SetPosition(rows[i].at);
        fish[i]->SetDirection(rows[i].swimsRight);
    }
    rig.events().TriggerEvent(GameEventType::FishBlindBox, "盲盒", 1);
    rig.Frames(EventRig::kReadyFrames + 2);
    EXPECT_TRUE(rig.log().Contains("鱼逃跑逻辑协程启动"));
    for (std::size_t i = 0; i < fish.size(); ++i)
        EXPECT_EQ(fish[i]->moveRight, rows[i].swimsRight != rows[i].turned) << rows[i].what;

    rig.FramesUntilIdle();
    // One more second, in which a watch that outlived the event could log its own end.
    rig.Frames(16);
    EXPECT_EQ(rig.log().Count("鱼逃跑逻辑协程结束"), 0) << "stopped by the clean-up, not by itself";
    // fish[0] is at (5, 0), right of the player, so facing left it swims at the player and a live
    // watch would turn it.
    fish[0]->SetDirection(false);
    rig.Frames(4);
    EXPECT_FALSE(fish[0]->moveRight) << "nothing watches once the event is over";
}

TEST(EventManagerTest, CatalogueAndCount) {
    EventRig rig;
    game::EventManager& em = rig.events();
    EXPECT_EQ(game::EventManager::GetEventDisplayName(GameEventType::None), "未知事件");
    // A value outside the enumeration gets the unknown name, like None.
    EXPECT_EQ(game::EventManager::GetEventDisplayName(static_cast<GameEventType>(42)), "未知事件");
    EXPECT_FLOAT_EQ(em.GetEventDuration(GameEventType::None), 20);
    EXPECT_FLOAT_EQ(em.GetEventDuration(GameEventType::Puzzle), -1);
    EXPECT_EQ(game::EventManager::GetEventDisplayName(GameEventType::SpeedBoost),
              game::EventManager::GetEventDisplayName(GameEventType::FishAcceleration));
    // Negative counts are held at 0, and the log line gives the held value.
    em.SetEventCount(-3);
    EXPECT_EQ(em.GetEventCount(), 0);
    EXPECT_TRUE(rig.log().Contains("EventManager: 事件计数已设置为 0"));
}

} // namespace
