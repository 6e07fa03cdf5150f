/*
 * Drives the tutorial manager frame by frame in a small scene and checks when a tutorial appears,
 * how it closes and what is remembered. Each test builds configs with a trigger and timings, hands
 * them to a rig, steps game time and then reads the panel, the log and the settings store. The
 * store key TutorialShown_ plus the id is what stops a second showing. Store, time scale and keys
 * are shared by the whole process, so the fixture resets the first two around each test and Tap
 * releases its key.
 */
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Input.h"
#include "tests/Script/Tutorial/TutorialRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using game::GameEventType;
using tutorialtest::After;
using tutorialtest::AtSatiety;
using tutorialtest::Config;
using tutorialtest::OnEvent;
using tutorialtest::RigOptions;
using tutorialtest::TutorialRig;

// Starts each test with a store in memory, so a shown flag left by one test cannot suppress a
// tutorial in the next. The time scale goes back to 1 afterwards because some tests pause the
// game.
class TutorialManagerTest : public ::testing::Test {
protected:
    void SetUp() override { rt::SettingsStore::Instance().CloseInMemory(); }
    void TearDown() override {
        rt::Time::SetTimeScale(1);
        rt::SettingsStore::Instance().CloseInMemory();
    }
    // Holds the key down for exactly one frame. The frame has to run between press and release, or
    // the manager would get no update in which to see the key.
    void Tap(TutorialRig& rig, rt::Key key) {
        rt::Input::PressKey(key);
        rig.Frames(1);
        rt::Input::ReleaseKey(key);
    }
};

// Each kind of trigger shows its tutorial once, and a later run of the game (the
// store read back from disk) does not show it again.
TEST_F(TutorialManagerTest, EachTriggerFiresOnceAndIsRememberedAcrossARestart) {
    struct Case {
        const char* name;
        game::TutorialTriggerCondition when;
        // Makes the condition hold in a fresh rig; answers whether it should not
        // have fired just before.
        std::function<void(TutorialRig&)> almost, hold;
    };
    // In each case almost stops just short of the condition and hold carries it over. For time,
    // 0.8 s is under the 1 s mark and 0.8 + 0.3 = 1.1 s is past it; for the event, 0.375 s is
    // under 0.5 s and 0.375 + 0.25 = 0.625 s is past it.
    const Case cases[] = {
        {"time", After(1), [](TutorialRig& r) { r.Seconds(0.8f); }, [](TutorialRig& r) { r.Seconds(0.3f); }},
        // Exactly at the threshold counts.
        {"satiety", AtSatiety(50),
         [](TutorialRig& r) {
             r.Seconds(1); // the HUD has emptied its gauge for the new scene
             r.Satiety(49.9f);
             r.Seconds(0.5f);
         },
         [](TutorialRig& r) {
             r.Satiety(50);
             r.Frames(2);
         }},
        {"event", OnEvent(GameEventType::Mirror, 0.5f),
         [](TutorialRig& r) {
             r.manager().RecordEventTrigger(GameEventType::Mirror);
             r.Seconds(0.375f);
         },
         [](TutorialRig& r) { r.Seconds(0.25f); }},
    };
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path folder = fs::temp_directory_path() / ("fishgame-tutorial-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        auto& store = rt::SettingsStore::Instance();
        store.Open(folder.string());
        {
            // The inner scope ends the first rig before the store is opened again, so the second
            // rig starts like a new run of the game.
            TutorialRig rig({Config(c.name, c.when)}, {.hud = true});
            c.almost(rig);
            EXPECT_FALSE(rig.shown());
            c.hold(rig);
            EXPECT_TRUE(rig.shown());
            EXPECT_EQ(rig.Shows(c.name), 1);
            EXPECT_EQ(rig.title(), std::string("标题 ") + c.name);
            // Waits for the tutorial to run out by itself; the limit of 400 frames is 25 s, far
            // more than its 1.5 s of fades and display.
            ASSERT_TRUE(rig.StepUntil([&] { return !rig.manager().IsTutorialActive(); }));
            EXPECT_TRUE(rig.log().Contains("教程已关闭"));
            rig.Seconds(1);
            EXPECT_EQ(rig.Shows(c.name), 1) << "the condition still holds, but it was shown";
        }
        store.Open(folder.string());
        EXPECT_EQ(store.GetInt(std::string("TutorialShown_") + c.name), 1);
        {
            TutorialRig again({Config(c.name, c.when)}, {.hud = true});
            // The same steps that made it appear the first time, so only the stored flag can keep
            // it away now.
            c.almost(again);
            c.hold(again);
            again.Seconds(1);
            EXPECT_EQ(again.Shows(c.name), 0);
        }
    }
    rt::SettingsStore::Instance().CloseInMemory();
    fs::remove_all(folder);
}

TEST_F(TutorialManagerTest, TheEventTriggerCountsFromTheFirstStartOfItsOwnType) {
    TutorialRig rig({Config("mirror", OnEvent(GameEventType::Mirror, 1))});
    rig.manager().RecordEventTrigger(GameEventType::Stutter);
    // Two seconds is twice the required delay, so the tutorial would appear here if any event type
    // started the clock.
    rig.Seconds(2);
    EXPECT_EQ(rig.Shows("mirror"), 0) << "another event does not count";
    // -1 stands for an event that has not been recorded yet.
    EXPECT_EQ(rig.manager().EventFirstTriggerTime(GameEventType::Mirror), -1);

    // Read just before the call with no frame between, so the recorded time can be compared for
    // exact equality.
    const float first = rt::Time::time();
    rig.manager().RecordEventTrigger(GameEventType::Mirror);
    EXPECT_TRUE(rig.log().Contains(rt::Format("事件 Mirror 首次触发时间: {0}", first)));
    rig.Seconds(0.5f);
    rig.manager().RecordEventTrigger(GameEventType::Mirror); // a second start moves nothing
    EXPECT_EQ(rig.manager().EventFirstTriggerTime(GameEventType::Mirror), first);
    // 0.5 + 0.375 = 0.875 s since the first start is still short of 1 s, and the next 0.25 s makes
    // 1.125 s. Had the second start reset the clock, only 0.625 s would have passed by then and
    // the panel would still be hidden.
    rig.Seconds(0.375f);
    EXPECT_FALSE(rig.shown());
    rig.Seconds(0.25f);
    EXPECT_TRUE(rig.shown());
    rig.manager().RecordEventTrigger(static_cast<GameEventType>(11)); // out of range: ignored
    rig.manager().RecordEventTrigger(static_cast<GameEventType>(-1));
}

TEST_F(TutorialManagerTest, TheCloseKeyClosesAtOnceWithoutAFadeOut) {
    // The rig has already run one frame and the delay is 0, so the panel and its hint are up
    // before the first check. The 5 s display time leaves room for the key to be what closes it.
    TutorialRig rig({Config("a", After(0), 0.25f, 5)});
    EXPECT_EQ(rig.hint(), "按 Space 键关闭");
    EXPECT_FALSE(rt::SettingsStore::Instance().HasKey("TutorialShown_a"));
    // The flag is written once the 0.25 s fade-in, 4 frames, is done; 8 frames leave a margin.
    ASSERT_TRUE(rig.StepUntil([] { return rt::SettingsStore::Instance().HasKey("TutorialShown_a"); }, 8))
        << "written after the fade-in";
    EXPECT_EQ(rig.alpha(), 1);
    Tap(rig, rt::Key::Space);
    EXPECT_FALSE(rig.shown());
    EXPECT_FALSE(rig.manager().IsTutorialActive());
    // A fade-out would have lowered the alpha, so a value still at 1 shows that the key skipped
    // it.
    EXPECT_EQ(rig.alpha(), 1) << "no fade-out ran";
}

TEST_F(TutorialManagerTest, WithoutManualCloseTheKeyDoesNothing) {
    auto config = Config("a", After(0), 0.25f, 5);
    // Changed before the rig is built, because the hint text is filled in when the tutorial is
    // shown.
    config->content->canManualClose = false;
    TutorialRig rig({config});
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.hint(), "教程将自动关闭");
    Tap(rig, rt::Key::Space);
    EXPECT_TRUE(rig.shown());
}

TEST_F(TutorialManagerTest, TheDisplayTimeRunsInScaledTime) {
    // 0.25 s in, 1 s shown, 0.25 s out.
    TutorialRig rig({Config("a", After(0))});
    ASSERT_TRUE(rig.shown());
    rt::Time::SetTimeScale(0);
    // Five seconds is well beyond the whole 1.5 s life of the tutorial, so a timer that ignored
    // the time scale would have closed it.
    rig.Seconds(5);
    EXPECT_TRUE(rig.shown()) << "a paused game keeps the panel";
    EXPECT_GT(rig.alpha(), 0);
    rt::Time::SetTimeScale(1);
    // Covers the fade-in and the display time, which leaves the panel in its fade-out. The 16
    // frames below are 1 s, enough for the remaining 0.25 s.
    rig.Seconds(1.25f);
    EXPECT_TRUE(rig.shown());
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.shown(); }, 16));
    EXPECT_EQ(rig.alpha(), 0) << "it faded out before closing";
}

TEST_F(TutorialManagerTest, ADisplayTimeOfZeroClosesRightAfterTheFadeInAndStillCounts) {
    // With no display time the close follows the fade-in directly. The flag must still be written,
    // or the tutorial would come back at the next check.
    TutorialRig rig({Config("a", After(0), 0.25f, 0)});
    ASSERT_TRUE(rig.StepUntil([&] { return !rig.shown(); }, 16));
    EXPECT_EQ(rig.alpha(), 1) << "no fade-out";
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt("TutorialShown_a"), 1);
}

TEST_F(TutorialManagerTest, ASecondTutorialWaitsUntilTheFirstIsClosed) {
    // Both are due at once and the earlier entry wins. After 1 s the first is still inside its 1.5
    // s, so the second has to wait.
    TutorialRig rig({Config("first", After(0)), Config("second", After(0))});
    EXPECT_EQ(rig.Shows("first"), 1);
    rig.Seconds(1);
    EXPECT_EQ(rig.Shows("second"), 0);
    EXPECT_EQ(rig.manager().GetCurrentTutorial()->tutorialId, "first");
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Shows("second") == 1; }));
    EXPECT_TRUE(rig.log().Contains("教程已关闭"));
}

TEST_F(TutorialManagerTest, ClosingDuringTheFadeInLeavesItUnshown) {
    TutorialRig rig({Config("a", After(0), 1, 5)});
    // Four frames are a quarter of the 1 s fade-in, so the close comes before the flag is written.
    // With no flag stored, a later check shows the tutorial again within the next 3 frames.
    rig.Frames(4);
    rig.manager().CloseTutorial();
    EXPECT_FALSE(rig.shown());
    EXPECT_FALSE(rt::SettingsStore::Instance().HasKey("TutorialShown_a"));
    rig.Frames(3);
    EXPECT_EQ(rig.Shows("a"), 2) << "its condition still holds";
}

// An old fade-out that runs on after a close must not hide the next panel.
TEST_F(TutorialManagerTest, TheNextPanelIsNotHiddenByAnEarlierFadeOut) {
    auto slow = Config("slow", After(0), 0.25f, 0.5f);
    slow->content->fadeInDuration = 2; // so its fade-out lasts 2 s too
    TutorialRig rig({slow, Config("quick", After(0), 0.25f, 3)});
    // The 2 s fade-in takes 32 frames; the limit is twice that.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.alpha() == 1; }, 64));
    // 0.5 s of display time plus the first 0.25 s of the fade-out.
    rig.Seconds(0.75f); // inside the long fade-out
    ASSERT_TRUE(rig.shown());
    rig.manager().CloseTutorial();
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Shows("quick") == 1; }, 8));
    // The old fade-out had about 1.75 s left, so 2.5 s lets it run to its end if it is still
    // alive. The quick panel fades in for 0.25 s and stays 3 s, so by itself it is still at full
    // alpha here.
    rig.Seconds(2.5f);
    EXPECT_TRUE(rig.shown());
    EXPECT_EQ(rig.alpha(), 1);
}

TEST_F(TutorialManagerTest, ResetTutorialHistoryForgetsWhatWasShown) {
    TutorialRig rig({Config("a", After(0), 0.25f, 0)});
    ASSERT_TRUE(rig.StepUntil([] { return rt::SettingsStore::Instance().HasKey("TutorialShown_a"); }));
    // A quiet second first, to show that the stored flag holds the tutorial back until the reset
    // removes it.
    rig.Seconds(1);
    EXPECT_EQ(rig.Shows("a"), 1);
    rig.manager().ResetTutorialHistory();
    EXPECT_TRUE(rig.log().Contains("教程历史记录已重置"));
    EXPECT_FALSE(rt::SettingsStore::Instance().HasKey("TutorialShown_a"));
    rig.Seconds(0.25f);
    EXPECT_EQ(rig.Shows("a"), 2);
}

// A manual trigger goes past both the stored flag and the 999 s delay, but not past a disabled
// entry. Ids are matched by case, so "A" does not find "a".
TEST_F(TutorialManagerTest, TriggerTutorialIgnoresShownOnceAndTheCondition) {
    rt::SettingsStore::Instance().SetInt("TutorialShown_a", 1);
    auto disabled = Config("b", After(0));
    disabled->isEnabled = false;
    TutorialRig rig({Config("a", After(999)), disabled});
    rig.Seconds(0.5f);
    EXPECT_TRUE(rig.log().Contains("TutorialManager: 教程 b 未启用"));
    rig.manager().TriggerTutorial("b");
    rig.manager().TriggerTutorial("A");
    EXPECT_FALSE(rig.shown());
    rig.manager().TriggerTutorial("a");
    EXPECT_TRUE(rig.shown());
}

// Empty entries, and records without a condition or content, are skipped with one
// warning each; the good entry after them still shows.
TEST_F(TutorialManagerTest, BrokenEntriesAreSkippedWithOneWarningEach) {
    auto noCondition = Config("noCondition", After(0));
    noCondition->triggerCondition = nullptr;
    auto noContent = Config("noContent", After(0));
    noContent->content = nullptr;
    // The good entry is delayed by 0.5 s so that several checks walk over the broken ones first.
    // The two direct calls go over them again, and each warning must still be logged just once.
    TutorialRig rig({nullptr, noCondition, noContent, Config("good", After(0.5f))});
    rig.Seconds(0.25f);
    rig.manager().TriggerTutorial("noContent");
    rig.manager().CheckTutorialStatus();
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.log().Count("TutorialManager: 第 1 个教程配置为空，已跳过"), 1);
    EXPECT_EQ(rig.log().Count("TutorialManager: 教程 noCondition 缺少触发条件或内容，已跳过"), 1);
    EXPECT_EQ(rig.log().Count("TutorialManager: 教程 noContent 缺少触发条件或内容，已跳过"), 1);
    EXPECT_EQ(rig.Shows("good"), 1);
}

// The messages a misconfigured scene gets, kept as they are.
TEST_F(TutorialManagerTest, AMissingListOrPanelIsReportedAndRetried) {
    {
        TutorialRig noList({}, {.list = false});
        EXPECT_TRUE(noList.log().ContainsAt(
            rt::LogLevel::Warning,
            "TutorialManager: 没有设置教程配置，请设置tutorialConfigs或tutorialCollection"));
        noList.Seconds(0.5f);
        // Half a second is 8 frames, so at least four messages prove that the check keeps running
        // instead of giving up after the first failure.
        EXPECT_GE(noList.log().Count("TutorialManager: tutorialConfigs为null"), 4);
    }
    TutorialRig noPanel({Config("a", After(0))}, {.panel = false});
    noPanel.Seconds(0.5f);
    EXPECT_GE(noPanel.log().Count("TutorialManager: tutorialPanel未设置，无法显示教程 a"), 4);
    // A failed show must not leave the tutorial marked active, since an active tutorial makes the
    // others wait.
    EXPECT_FALSE(noPanel.manager().IsTutorialActive());
}

TEST_F(TutorialManagerTest, TheCollectionReplacesTheListAtStart) {
    auto collection = std::make_shared<game::TutorialCollectionSO>();
    auto asset = std::make_shared<game::TutorialConfigSO>();
    asset->tutorialId = "stored";
    asset->tutorialName = "stored";
    asset->triggerCondition = std::make_shared<game::TutorialTriggerCondition>(After(0));
    asset->content = std::make_shared<game::TutorialContent>();
    collection->tutorialConfigs = std::vector<std::shared_ptr<game::TutorialConfigSO>>{asset};
    rt::SceneManager::Instance().Register("T-collection", [&](rt::Scene& s) {
        auto& holder = s.CreateObject("TutorialManager");
        auto& m = holder.AddComponent<game::TutorialManager>();
        m.tutorialCollection = collection;
        // Due at once, just like the stored one, so its absence from the log shows that the list
        // was replaced and not merged.
        m.tutorialConfigs = game::TutorialConfigList{Config("scene", After(0))};
        m.tutorialPanel = &s.CreateObject("Panel", &holder);
    });
    rt::HeadlessDriver driver({.timeStep = tutorialtest::kStep});
    driver.Load("T-collection");
    driver.Step(1);
    EXPECT_TRUE(driver.log().Contains("TutorialManager: 从教程集合加载了 1 个教程配置"));
    EXPECT_TRUE(driver.log().Contains("显示教程: stored"));
    EXPECT_FALSE(driver.log().Contains("显示教程: scene"));
}

TEST_F(TutorialManagerTest, ALaterCopyRemovesItselfAndTheFirstSurvivesLoads) {
    TutorialRig rig({Config("a", After(99))});
    // The references turn false once their object is destroyed, which lets the test ask after the
    // scene change whether the first manager and its panel are still there.
    rt::Ref<game::TutorialManager> first(&rig.manager());
    rt::SceneManager::Instance().Register("T-next", [](rt::Scene& s) {
        s.CreateObject("TutorialManager").AddComponent<game::TutorialManager>();
    });
    rt::Ref<rt::SceneObject> panel(&rig.panel());
    rt::LoadScene("T-next");
    // Gives the new scene time to load and the second manager time to remove itself.
    rig.Frames(2);
    EXPECT_TRUE(first);
    EXPECT_EQ(game::TutorialManager::Instance(), first.get());
    EXPECT_EQ(rt::FindAll<game::TutorialManager>().size(), 1u);
    EXPECT_TRUE(panel) << "its panel came along";
}

} // namespace
