// The recipe for a new event (docs/FEATURES.md), followed: a tide the game never
// schedules, made of one effect (the "file") and one catalog row. Nothing else
// changes, and it is named, timed, keyed, tipped, logged and scheduled like the
// game's own events.
#include "Content/TutorialCatalog.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Input/Input.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/SceneEventLists.h"
#include "Script/Event/UIManager.h"
#include "Script/Shared/EventCatalog.h"
#include "Script/Tutorial/TutorialCollectionSO.h"
#include "Script/Tutorial/TutorialManager.h"
#include "tests/Script/Event/EventRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using eventtest::EventRig;

// ---- the file: Script/Event/Effects/TideEffect.h/.cpp ----------------------------

inline constexpr game::GameEventType kTide{11}; // the next value after the list

class TideEffect final : public game::EventEffect {
public:
    // Two seconds; the first test reads the same 2 back through GetEventDuration, so change both
    // together.
    float Duration(const game::EventManager&) const override { return 2; }
    // The inverted movement and the log line are the two marks the test looks for. The player
    // handle is tested first, so a scene with no player still gets the log line.
    void Apply(game::EventManager& events) const override {
        if (auto* player = events.playerController.get())
            player->SetMovementInverted(true);
        rt::Log::Info("潮汐涨起");
    }
    // Takes back what Apply set. Anything added to Apply needs its counterpart here, or it stays
    // on the player after the event.
    void CleanUp(game::EventManager& events) const override {
        if (auto* player = events.playerController.get())
            player->SetMovementInverted(false);
        rt::Log::Info("潮汐退去");
    }
};

// ---- the row: Content/EventRows.cpp ---------------------------------------------

void TideRow() {
    // The catalog takes over the effect through the unique_ptr. typeName goes into the log text
    // and the tip's id, displayName into the text the player sees.
    game::EventCatalog::Instance().Add(
        kTide,
        {.typeName = "Tide",
         .displayName = "潮汐",
         .testKey = rt::Key::T,
         .tip = {.title = "潮汐", .description = "潮水推着你走。", .picture = "event_badge"}},
        std::make_unique<TideEffect>());
}

// The rig registers the game's rows; the tide's row is added on top and taken out again.
class NewEventRecipeTest : public ::testing::Test {
protected:
    // The rig is built before this body runs, so the tide lands behind the game's rows; the check
    // on the last test key relies on that order.
    NewEventRecipeTest() : rig(Options()) { TideRow(); }
    // The catalog and the scene lists are singletons that outlive the fixture, so the row is
    // removed by hand and the lists are registered anew after the "T-tide" entry.
    ~NewEventRecipeTest() override {
        game::EventCatalog::Instance().Remove(kTide);
        game::LevelPlans::RegisterEventLists();
    }
    // Both tests need the HUD: one reads the event name on show, the other works through the
    // UIManager.
    static eventtest::RigOptions Options() {
        eventtest::RigOptions o;
        o.hud = true;
        return o;
    }

    EventRig rig;
};

TEST_F(NewEventRecipeTest, TheNewEventRunsLikeTheGamesOwn) {
    auto& tutorials = rig.driver.scene().CreateObject("Tutorials").AddComponent<game::TutorialManager>();
    // One frame lets the tutorial manager start before the event does, so that it can note the
    // first start.
    rig.Frames(1);
    game::EventManager& em = rig.events();
    EXPECT_EQ(game::EventManager::GetEventDisplayName(kTide), "潮汐");
    EXPECT_FLOAT_EQ(em.GetEventDuration(kTide), 2);
    EXPECT_STREQ(game::ToString(kTide), "Tide");

    // Its test key starts it, after the digits.
    const auto keys = game::EventManager::TestKeys();
    // Fatal on purpose: front() and back() on an empty list are undefined.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back().key, rt::Key::T);
    EXPECT_EQ(keys.front().key, rt::Key::Alpha1) << "the digits keep their order";
    // The key is down for a single frame, and the log must then show a total of 1 trigger.
    em.TestMode = true;
    rt::Input::PressKey(rt::Key::T);
    rig.Frames(1);
    rt::Input::ReleaseKey(rt::Key::T);
    EXPECT_EQ(em.activeType, kTide);
    EXPECT_TRUE(rig.log().Contains("EventManager: 事件触发 - 类型: Tide, 总触发次数: 1"));
    EXPECT_EQ(rig.name(), "潮汐");
    EXPECT_GE(tutorials.EventFirstTriggerTime(kTide), 0) << "its first start is remembered";

    // The event is active from the key press, but its effect is looked for once the ready frames
    // have passed.
    rig.Frames(EventRig::kReadyFrames);
    EXPECT_TRUE(rig.log().Contains("潮汐涨起"));
    EXPECT_TRUE(rig.player().IsMovementInverted());
    // Runs the event to its end, so that CleanUp has been called before its marks are checked.
    rig.FramesUntilIdle();
    EXPECT_TRUE(rig.log().Contains("潮汐退去"));
    EXPECT_FALSE(rig.player().IsMovementInverted());
    EXPECT_FALSE(em.IsEventActive());
}

TEST_F(NewEventRecipeTest, ASceneListingItSchedulesItAndItsTipJoinsTheEventTips) {
    // The list is keyed by scene name, and no such scene has to be loaded. With one entry in the
    // sequence the log must read 1/1.
    game::EventListsByScene::Instance().Set(
        "T-tide", {.sequence = {kTide}, .pool = {kTide}, .log = "UIManager: 配置潮汐关事件列表"});
    game::UIManager& ui = *game::UIManager::Instance();
    ui.ConfigureEventsForScene("T-tide");
    EXPECT_TRUE(rig.log().Contains("UIManager: 配置潮汐关事件列表"));
    // Filled directly instead of by eating fish, then the trigger is called by hand.
    ui.currentSatiety = ui.GetMaxSatiety();
    ui.TriggerRandomEvent();
    EXPECT_EQ(rig.events().activeType, kTide);
    EXPECT_TRUE(rig.log().Contains("UIManager: 饱腹值满，触发顺序事件 (1/1): 潮汐 (类型: Tide)"));

    // Built while the tide row is in the catalog, which is how its tip gets in. The id is "event_"
    // plus the typeName.
    auto collection = game::TutorialCatalog::Build();
    const auto& configs = *collection->tutorialConfigs;
    auto tip = std::find_if(configs.begin(), configs.end(),
                            [](const auto& c) { return c->tutorialId == "event_Tide"; });
    ASSERT_NE(tip, configs.end());
    EXPECT_EQ((*tip)->tutorialName, "事件教程·潮汐");
}

} // namespace
