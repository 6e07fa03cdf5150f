/*
 * Drives the HUD's event schedule against a live event manager in a headless scene. Most tests
 * load the event lists for a scene name or set them by hand, then fill the satiety gauge and ask
 * for an event. The result is read from three places: the manager's active type, the schedule's
 * own index and counters, and the log. The schedule plays its sequence first and then draws from
 * the random pool, so the tests put the sequence index and the last random pick into a known state
 * before they check a choice.
 */
#include "Script/Event/UIManager.h"

#include "tests/Script/Event/EventRig.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using eventtest::EventRig;
using eventtest::RigOptions;
using game::GameEventType;
using game::UIManager;
using E = GameEventType;
using List = std::vector<GameEventType>;

// The event manager with the HUD's schedule; every event but the puzzle lasts
// only its Ready phase, so the schedule can be run through quickly.
class EventScheduleTest : public ::testing::Test {
protected:
    // The durations can be set only after the rig is built, because the manager they belong to is
    // created by the scene load inside the rig's constructor. With a duration of 0 an event is
    // over after 1.5 s of Ready, which is 24 frames of 1/16 s.
    EventScheduleTest() : rig(Options()) {
        game::EventManager& em = rig.events();
        for (float* d : {&em.fishBlindBoxDuration, &em.mirrorDuration, &em.bullyFishEventDuration,
                         &em.fishAccelerationDuration, &em.invertMovementDuration})
            *d = 0;
    }
    // Static because it runs in the constructor's initializer list, before the fixture has any
    // member to work on.
    static RigOptions Options() {
        RigOptions o;
        o.hud = true;
        return o;
    }
    // The instance is dereferenced without a check, so it relies on the hud option: without it the
    // rig creates no UIManager.
    UIManager& ui() { return *UIManager::Instance(); }

    // Fills the gauge, lets the schedule start its event, runs that event out.
    GameEventType Next() {
        ui().currentSatiety = ui().GetMaxSatiety();
        ui().TriggerRandomEvent();
        // Read while the event is still running; after the wait below the manager is idle again.
        GameEventType started = rig.events().activeType;
        EXPECT_FLOAT_EQ(ui().GetCurrentSatiety(), 0) << "emptied by the start";
        // The wait gives up after 2000 frames, which is 125 s of game time. An event still active
        // then would make the next trigger be skipped, and the following Next() would report the
        // wrong type.
        rig.FramesUntilIdle();
        return started;
    }

    EventRig rig;
};

// Configuring a scene must reset everything that the previous one left behind, not just swap the
// two lists.
TEST_F(EventScheduleTest, EachSceneGetsItsLists) {
    struct Case {
        const char* scene;
        List sequence, pool;
        rt::LogLevel level;
        const char* line;
    };
    // The last row is a name without a configuration of its own: it gets the default lists, and
    // its line is logged as a warning instead of information.
    const Case cases[] = {
        {"1-1",
         {E::Puzzle, E::Mirror, E::FishBlindBox},
         {E::FishBlindBox, E::Mirror, E::BullyFishEvent},
         rt::LogLevel::Info,
         "UIManager: 配置第一关事件列表（基础事件）"},
        {"1-2",
         {E::InvertMovement, E::FishAcceleration},
         {E::InvertMovement, E::FishAcceleration, E::BullyFishEvent},
         rt::LogLevel::Info,
         "UIManager: 配置第二关事件列表（加入材质丢失和镜面）"},
        {"1-3",
         {},
         {E::FishBlindBox, E::Mirror, E::FishAcceleration, E::InvertMovement, E::BullyFishEvent},
         rt::LogLevel::Info,
         "UIManager: 配置第三关事件列表（包含所有事件）"},
        {"1-3-Fish Belly",
         {E::BullyFishEvent},
         {E::BullyFishEvent, E::FishBlindBox, E::Mirror, E::FishAcceleration, E::InvertMovement},
         rt::LogLevel::Warning,
         "UIManager: 未知场景 1-3-Fish Belly，使用默认事件配置"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // These two lines spoil the state first: the sequence counts as finished and Mirror as the
        // last pick. Without them the checks for progress 0, not completed and None could pass
        // although nothing was reset.
        ui().ForceCompleteSequentialEvents();
        ui().lastRandomEvent = E::Mirror;
        rig.log().Clear();
        ui().ConfigureEventsForScene(c.scene);
        EXPECT_EQ(ui().GetSequentialEvents(), c.sequence);
        EXPECT_EQ(ui().GetAvailableEvents(), c.pool);
        EXPECT_TRUE(rig.log().ContainsAt(c.level, c.line));
        EXPECT_TRUE(rig.log().Contains(
            rt::Format("UIManager: 场景 {0} 配置完成 - 顺序事件: {1} 个, 随机事件: {2} 个", c.scene,
                       static_cast<int>(c.sequence.size()), static_cast<int>(c.pool.size()))));
        EXPECT_EQ(ui().GetSequentialEventProgress(), std::make_pair(0, static_cast<int>(c.sequence.size())));
        // This holds for 1-3 too, whose sequence is empty and whose progress is (0, 0). An index
        // equal to the list's size is therefore not enough to call the sequence completed.
        EXPECT_FALSE(ui().IsSequentialEventsCompleted());
        EXPECT_EQ(ui().GetLastRandomEvent(), E::None);
    }
}

TEST_F(EventScheduleTest, FishBellyStartsWithTheBullyAndTheThirdLevelAtRandom) {
    ui().ConfigureEventsForScene("1-3-Fish Belly");
    EXPECT_EQ(Next(), E::BullyFishEvent);
    EXPECT_TRUE(rig.log().Contains("UIManager: 饱腹值满，触发顺序事件 (1/1): 恶霸 (类型: BullyFishEvent)"));

    ui().ConfigureEventsForScene("1-3");
    rig.log().Clear();
    // With an empty sequence the first full gauge already leads to a random pick. The pick varies,
    // so the test checks that it belongs to the pool and builds the expected log line from it.
    GameEventType first = Next();
    const List& pool = ui().GetAvailableEvents();
    EXPECT_NE(std::find(pool.begin(), pool.end(), first), pool.end());
    EXPECT_TRUE(rig.log().Contains(rt::Format("UIManager: 饱腹值满，触发随机事件: {0} (类型: {1})",
                                              game::EventManager::GetEventDisplayName(first), first)));
}

TEST_F(EventScheduleTest, FirstLevelPlaysItsSequenceThenNeverTheSameEventTwiceInARow) {
    ui().ConfigureEventsForScene("1-1");
    EXPECT_EQ(Next(), E::Puzzle);
    EXPECT_EQ(Next(), E::Mirror);
    EXPECT_EQ(Next(), E::FishBlindBox);
    EXPECT_TRUE(rig.log().Contains("UIManager: 饱腹值满，触发顺序事件 (1/3): 拼图 (类型: Puzzle)"));
    EXPECT_TRUE(rig.log().Contains("UIManager: 饱腹值满，触发顺序事件 (3/3): 盲盒 (类型: FishBlindBox)"));
    EXPECT_TRUE(rig.log().Contains("UIManager: 所有顺序事件已执行完毕，下次将执行随机事件"));
    EXPECT_TRUE(ui().IsSequentialEventsCompleted());

    // Sequence triggers leave the last random pick alone: the first pick draws from the
    // whole pool and may repeat the last sequence entry; every later one avoids its predecessor.
    GameEventType previous = E::None;
    std::set<GameEventType> seen;
    for (int i = 0; i < 30; ++i) {
        GameEventType e = Next();
        if (i == 0) {
            EXPECT_TRUE(rig.log().Contains(
                rt::Format("UIManager: 从 3 个可用事件中随机选择了: {0} (上次事件: None)", e)));
        }
        EXPECT_TRUE(e == E::FishBlindBox || e == E::Mirror || e == E::BullyFishEvent) << game::ToString(e);
        // For the first pick the predecessor is None, which no pool entry equals, so the
        // comparison has an effect from the second pick on.
        EXPECT_NE(e, previous) << "pick " << i;
        seen.insert(e);
        previous = e;
    }
    // After a pick two types remain to choose from. To miss one type altogether, all 28 picks
    // after the second would have to return to the type before the last.
    EXPECT_EQ(seen.size(), 3u);
    // 3 sequence events and 30 random ones. Both counters must agree, which shows that no trigger
    // was skipped because an earlier event was still running.
    EXPECT_EQ(rig.events().GetEventCount(), 33);
    EXPECT_EQ(ui().triggeredCount(), 33);
}

// A refused trigger must cost nothing: the gauge stays full and the sequence stays at index 0, so
// its first event is still to come. The running event is started at the manager directly, past the
// schedule.
TEST_F(EventScheduleTest, NothingStartsWhileAnEventRuns) {
    ui().ConfigureEventsForScene("1-1");
    rig.events().TriggerEvent(E::Stutter, "卡顿", 5);
    ui().currentSatiety = ui().GetMaxSatiety();
    ui().TriggerRandomEvent();
    EXPECT_TRUE(rig.log().Contains("UIManager: 已有事件在进行中，跳过事件触发"));
    EXPECT_EQ(rig.events().activeType, E::Stutter);
    EXPECT_TRUE(ui().IsFull());
    EXPECT_EQ(ui().GetSequentialEventProgress().first, 0);
}

TEST_F(EventScheduleTest, RandomPicksFallBackWhenThePoolOffersNothingElse) {
    // Two equal entries get past the single-entry case. The first pick stores Mirror, the second
    // filters out both entries and has to fall back on the whole list.
    ui().SetAvailableEvents({E::Mirror, E::Mirror});
    rig.log().Clear();
    EXPECT_EQ(ui().GetRandomEvent(), E::Mirror);
    EXPECT_TRUE(rig.log().Contains("UIManager: 从 2 个可用事件中随机选择了: Mirror (上次事件: None)"));
    EXPECT_EQ(ui().GetRandomEvent(), E::Mirror);
    EXPECT_TRUE(rig.log().ContainsAt(rt::LogLevel::Warning, "UIManager: 过滤后没有可用事件，使用所有事件"));
    EXPECT_TRUE(rig.log().Contains("UIManager: 从 2 个可用事件中随机选择了: Mirror (上次事件: Mirror)"));

    ui().SetAvailableEvents({});
    EXPECT_TRUE(rig.log().ContainsAt(rt::LogLevel::Warning, "UIManager: 尝试设置空的事件列表，保持当前设置"));
    EXPECT_EQ(ui().GetAvailableEvents(), (List{E::Mirror, E::Mirror}));

    ui().SetAvailableEvents({E::Puzzle});
    EXPECT_EQ(ui().GetRandomEvent(), E::Puzzle);
    EXPECT_EQ(ui().GetRandomEvent(), E::Puzzle) << "a single entry may repeat";
    EXPECT_TRUE(rig.log().Contains("UIManager: 只有一个可用事件，选择: Puzzle"));

    // The setter refuses an empty list, as checked above, so the field is cleared directly to
    // reach the case of an empty pool.
    ui().availableEvents.clear();
    ui().lastRandomEvent = E::Mirror;
    EXPECT_EQ(ui().GetRandomEvent(), E::EatMechanicInverted);
    EXPECT_TRUE(rig.log().ContainsAt(rt::LogLevel::Warning, "UIManager: 没有可用的随机事件，使用默认事件"));
    EXPECT_EQ(ui().GetLastRandomEvent(), E::Mirror) << "the fallback is no pick";
}

// The index is a position in the list, so removing an entry in front of it has to lower it by one,
// while removing the entry at the index, or one not in the list, leaves it alone. With index 2,
// removing position 0 or 1 gives 1. Removing Mirror at position 2 leaves 2, which is now the
// list's size, so nothing is left to play.
TEST_F(EventScheduleTest, RemovingAnEarlierSequenceEntryKeepsWhatComesNext) {
    struct Case {
        GameEventType removed;
        int indexAfter;
        const char* line;
    };
    const Case cases[] = {
        {E::FishBlindBox, 1, "UIManager: 已移除顺序事件 FishBlindBox，当前共有 2 个事件"},
        {E::Puzzle, 1, "UIManager: 已移除顺序事件 Puzzle，当前共有 2 个事件"},
        {E::Mirror, 2, "UIManager: 已移除顺序事件 Mirror，当前共有 2 个事件"},
        {E::Stutter, 2, "UIManager: 事件 Stutter 不在顺序事件列表中"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::ToString(c.removed));
        ui().SetSequentialEvents({E::FishBlindBox, E::Puzzle, E::Mirror});
        ui().currentSequentialIndex = 2; // two played, Mirror next
        ui().RemoveSequentialEvent(c.removed);
        EXPECT_TRUE(rig.log().Contains(c.line));
        EXPECT_EQ(ui().currentSequentialIndex, c.indexAfter);
    }
    // Removing the first entry: the same event comes next as before the removal.
    ui().SetSequentialEvents({E::FishBlindBox, E::Puzzle, E::Mirror});
    ui().currentSequentialIndex = 2;
    ui().RemoveSequentialEvent(E::FishBlindBox);
    // The list is now Puzzle, Mirror and the index 1, which is Mirror. Had the index stayed at 2,
    // Mirror would have been passed over.
    EXPECT_EQ(Next(), E::Mirror);

    ui().SetSequentialEvents({E::Puzzle});
    ui().RemoveSequentialEvent(E::Puzzle);
    // The first removal empties the list; this second one meets the empty list and gets the
    // warning.
    ui().RemoveSequentialEvent(E::Puzzle);
    EXPECT_TRUE(rig.log().ContainsAt(rt::LogLevel::Warning, "UIManager: 没有顺序事件可以移除"));
    ui().AddSequentialEvent(E::Mirror);
    // A duplicate is refused, so the list still holds one entry.
    ui().AddSequentialEvent(E::Mirror);
    EXPECT_TRUE(rig.log().Contains("UIManager: 已添加事件 Mirror 到顺序事件列表，当前共有 1 个事件"));
    EXPECT_TRUE(rig.log().Contains("UIManager: 事件 Mirror 已经在顺序事件列表中"));
}

} // namespace
