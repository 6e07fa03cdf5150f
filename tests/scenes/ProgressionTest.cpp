// The scenes a player moves through: the menu, the level select and its unlocks,
// and every level scene, run headless at 60 frames a second and pressed by name.
#include "Content/Scenes/LevelPlans.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Audio/GlobalVolumeManager.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/UIManager.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/InitialFishSpawner.h"
#include "Script/GameManager.h"
#include "Script/LevelControl/LevelButton.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/LevelControl/SceneTypeManager.h"
#include "Script/LevelControl/SimpleSceneButton.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Drives the real scenes through clicks and frame steps, then reads the outcome from live objects,
// the settings store and the log. A test usually writes the progress it needs into the store,
// loads a scene, steps past its start, presses a control, and waits for the next scene's name
// before looking anything up again. The order matters: the screens show progress that was stored
// before they loaded, and a level holds time back until its enter fade is over. Score, volumes and
// the game clock sit in shared instances, so some tests set or read them directly instead of
// playing for them.
class ProgressionTest : public ::testing::Test {
protected:
    // Runs after the driver member is built and before a test loads its first scene. The folder is
    // kept because TearDown must hand the same one to ClosePlayer, and that happens while the
    // driver still exists.
    void SetUp() override {
        folder = scenetest::OpenPlayer("progression");
        scenetest::SeeFirstRunTutorial();
    }
    void TearDown() override { scenetest::ClosePlayer(folder); }

    // Asks the driver for its scene on every call, so the same name can be looked up on either
    // side of a scene change.
    rt::SceneObject* Find(const std::string& name) { return driver.scene().FindObject(name); }
    // A click in the middle of the named control, as a finger or the mouse makes it.
    void Press(const std::string& name) { scenetest::Press(driver, name); }
    // Gives up after 300 frames, which is five seconds at the driver's step. It stops as soon as
    // the name matches, so callers step a little further before reading what the new scene shows.
    bool Reach(const std::string& scene) {
        return driver.StepUntil([&] { return rt::ActiveSceneName() == scene; }, 300);
    }
    // What a level button shows, read in one go: whether it takes a press, whether its lock icon
    // is on and whether its caption is on.
    struct Look {
        bool interactable, lock, label;
    };
    // Works only while the level select is loaded, since the button is used without a check that
    // it was found. A button with no lock icon or no caption reads as false, the same as one whose
    // icon or caption is switched off.
    Look LookOf(const std::string& scene) {
        auto* button = Find("LevelButton_" + scene)->GetComponent<game::LevelButton>();
        return {button->GetComponent<rt::Button>()->interactable,
                button->lockIconImage && button->lockIconImage->object().activeSelf(),
                button->buttonText && button->buttonText->object().activeSelf()};
    }

    fs::path folder;
    // The fixed step makes frame counts convert to time, 60 to the second, and the fixed seed is
    // there so that a run can be repeated.
    rt::HeadlessDriver driver{{.timeStep = 1.0f / 60.0f, .seed = 5}};
};

TEST_F(ProgressionTest, MenuToALevelAndBackWithTheNextLevelUnlocked) {
    ASSERT_TRUE(driver.Load("Menu"));
    // The menu is not a level, so its black screen is simply turned off: the time scale is already
    // 1 after half a second, where the levels below are given three.
    driver.StepSeconds(0.5f);
    EXPECT_TRUE(driver.log().Contains("SceneTransitionManager: 检测到非游戏场景 'Menu'，关闭黑场"));
    EXPECT_TRUE(game::SceneTypeManager::Instance()) << "the menu makes the shared classifier";
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);

    Press("LevelSelectButton");
    ASSERT_TRUE(Reach("LevelSelect"));
    driver.Step(2);
    EXPECT_EQ(LookOf("1-2").interactable, false);
    EXPECT_EQ(LookOf("1-2").lock, true);

    Press("LevelButton_1-1");
    ASSERT_TRUE(Reach("1-1"));
    driver.StepSeconds(3);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f) << "the enter fade is over";
    auto* completion = rt::FindFirst<game::LevelCompletionManager>();
    ASSERT_TRUE(completion);
    // Ten points short, so the level cannot complete on the score alone. The minnow placed on the
    // player has to be eaten to supply the rest, within 60 frames, or one second; this takes the
    // route of real play and not a direct call to CompleteLevel.
    game::ScoreManager::Instance()->currentScore = completion->targetScore - 10;
    auto* player = rt::FindFirst<game::PlayerController>();
    rt::Instantiate("Fish_Minnow", player->transform().position());
    ASSERT_TRUE(driver.StepUntil([&] { return completion->levelCompleted; }, 60));

    Press("CompleteBackButton");
    ASSERT_TRUE(Reach("LevelSelect"));
    driver.Step(2);
    // Completing 1-1 must open exactly one more level. All three signs are checked on both
    // buttons, because a button could take a press and still show its lock.
    const Look two = LookOf("1-2"), three = LookOf("1-3");
    EXPECT_TRUE(two.interactable && two.label && !two.lock) << "1-2 unlocked";
    EXPECT_TRUE(!three.interactable && !three.label && three.lock) << "1-3 still locked";
    EXPECT_EQ(Find("LevelButton_1-3")->GetComponent<rt::Image>()->color, rt::Color(0.5f, 0.5f, 0.5f, 1));

    Press("LevelButton_1-2");
    ASSERT_TRUE(Reach("1-2"));
    driver.StepSeconds(3);
    // This log line names the event list set up for the second level, which shows that the scene
    // was recognised and not given the default list.
    EXPECT_TRUE(driver.log().Contains("UIManager: 配置第二关事件列表（加入材质丢失和镜面）"));
    EXPECT_EQ(rt::FindFirst<game::LevelCompletionManager>()->currentLevelNumber, 2);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

// The enter fade lifts the title's canvas above its mask; the HUD, with the pause,
// game-over and level-complete panels, must stay under it, then and for every later fade.
TEST_F(ProgressionTest, OnlyTheLevelTitleDrawsAboveTheFadeMask) {
    ASSERT_TRUE(driver.Load("1-1"));
    driver.StepSeconds(0.5f);
    // Gives -1 when the object or its canvas is not there.
    auto sortOf = [&](const std::string& name) {
        rt::SceneObject* o = Find(name);
        return o && o->GetComponent<rt::Canvas>() ? o->GetComponent<rt::Canvas>()->sortOrder : -1;
    };
    rt::SceneObject* title = Find("TransitionText");
    ASSERT_TRUE(title && title->activeSelf());
    ASSERT_TRUE(title->GetComponentInParent<rt::Canvas>());
    EXPECT_EQ(title->GetComponentInParent<rt::Canvas>()->sortOrder, 10000);
    EXPECT_LT(sortOf("Canvas"), sortOf("SceneTransitionCanvas")) << "the HUD is darkened with the world";
}

// Escape while the level fades in: the pause holds when the mask clears, and the
// title never sits over the pause panel, whether the pause came in the dark or as
// the title fades.
TEST_F(ProgressionTest, APauseDuringTheEnterFadeHolds) {
    for (float pauseAt : {1.0f, 2.5f}) {
        SCOPED_TRACE(pauseAt);
        ASSERT_TRUE(driver.Load("1-1"));
        driver.StepSeconds(pauseAt);
        // Held as a Ref because the title may be destroyed during the three seconds that follow.
        // The later check accepts both ends, a title that is gone and one that is only inactive.
        rt::Ref<rt::SceneObject> title = Find("TransitionText");
        ASSERT_TRUE(title) << "still up";
        rt::Input::PressKey(rt::Key::Escape);
        // One frame has to run with the key down, or the game would have no update in which to see
        // it.
        driver.Step(1);
        rt::Input::ReleaseKey(rt::Key::Escape);
        // Pausing at 1 or 2.5 seconds and stepping 3 more ends at 4 or 5.5, past the 3 seconds by
        // which an undisturbed fade is over. A fade that set the time scale back to 1 as it ended
        // would therefore be caught by the check for 0 below.
        driver.StepSeconds(3);
        auto* referee = rt::FindFirst<game::GameManager>();
        ASSERT_TRUE(referee);
        EXPECT_TRUE(referee->IsGamePaused());
        EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "nothing runs under the pause panel";
        EXPECT_FALSE(title && title->activeSelf());
        Press("ContinueButton");
        EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    }
}

// The play button leads to the lowest level not yet completed, and starts over at 1-1 once all
// three are done.
TEST_F(ProgressionTest, PlayOpensTheFirstLevelNotYetCompleted) {
    const struct {
        std::vector<int> completed;
        const char* target;
        const char* label;
    } cases[] = {
        {{}, "1-1", "开始游戏"},
        {{1}, "1-2", "继续 · 第 2 关"},
        {{1, 2}, "1-3", "继续 · 第 3 关"},
        {{1, 2, 3}, "1-1", "开始游戏"},
    };
    // The store is not emptied between cases, so completed levels pile up. The table works because
    // each list contains the one before it; a case with fewer levels placed after a longer one
    // would still see the earlier levels as completed.
    for (const auto& c : cases) {
        for (int level : c.completed)
            rt::SettingsStore::Instance().SetInt("LevelCompleted_" + std::to_string(level), 1);
        ASSERT_TRUE(driver.Load("Menu"));
        driver.Step(1);
        rt::SceneObject* play = Find("PlayButton");
        ASSERT_TRUE(play);
        EXPECT_EQ(play->GetComponent<game::SimpleSceneButton>()->targetScene, c.target);
        EXPECT_EQ(play->FindChild("PlayButtonLabel")->GetComponent<rt::TextLabel>()->text, c.label);
    }
}

TEST_F(ProgressionTest, TheSettingsPanelOpensAndClosesAndClearingAsksFirst) {
    ASSERT_TRUE(driver.Load("Menu"));
    driver.StepSeconds(0.2f);
    EXPECT_FALSE(Find("SettingsPanel"));
    Press("SettingsButton");
    ASSERT_TRUE(Find("SettingsPanel"));
    EXPECT_TRUE(Find("SettingsContent")) << "the place the volume controls go";
    Press("SettingsCloseButton");
    EXPECT_FALSE(Find("SettingsPanel"));

    // Written before the level select loads, so that 1-2 starts unlocked and the reset has
    // something visible to take back.
    rt::SettingsStore::Instance().SetInt("LevelCompleted_1", 1);
    ASSERT_TRUE(driver.Load("LevelSelect"));
    driver.StepSeconds(0.2f);
    EXPECT_TRUE(LookOf("1-2").interactable);
    Press("ResetProgressButton");
    ASSERT_TRUE(Find("ResetConfirmPanel"));
    Press("ResetCancelButton");
    EXPECT_TRUE(rt::SettingsStore::Instance().HasKey("LevelCompleted_1")) << "cancel keeps everything";
    // Both volumes are moved away from 1 first; otherwise the checks for 1 after the reset would
    // pass even if it never touched them.
    game::GlobalVolumeManager::Instance().SetGlobalBGMVolume(0.3f);
    game::GlobalVolumeManager::Instance().SetGlobalSFXVolume(0.4f);
    Press("ResetProgressButton");
    Press("ResetConfirmButton");
    EXPECT_FALSE(Find("ResetConfirmPanel"));
    EXPECT_FALSE(rt::SettingsStore::Instance().HasKey("LevelCompleted_1"));
    EXPECT_FALSE(rt::SettingsStore::Instance().HasKey("HasSeenTutorial"));
    EXPECT_EQ(game::AudioManager::Instance().bgmVolume, 1.0f) << "the volumes a first start has";
    EXPECT_EQ(game::AudioManager::Instance().sfxVolume, 1.0f);
    // The scene is not loaded again after the confirmation, so the buttons on screen must have
    // been refreshed by the reset itself.
    EXPECT_FALSE(LookOf("1-2").interactable);
    EXPECT_TRUE(LookOf("1-2").lock);

    Press("BackToMenuButton");
    EXPECT_TRUE(Reach("Menu"));
}

// An event still running as the level completes: its title and bars do not glow
// above the panel's dim layer.
TEST_F(ProgressionTest, TheEventDisplayHidesUnderTheLevelCompletePanel) {
    ASSERT_TRUE(driver.Load("1-1"));
    driver.StepSeconds(3);
    auto* events = rt::FindFirst<game::EventManager>();
    auto* completion = rt::FindFirst<game::LevelCompletionManager>();
    ASSERT_TRUE(events && completion);
    events->TriggerEvent(game::GameEventType::EatMechanicInverted, "以小吃大", 20);
    driver.StepSeconds(2);
    auto* group = Find("EventDisplay")->GetComponent<rt::CanvasGroup>();
    ASSERT_TRUE(group);
    // Seen at 1 first, so that the 0 at the end is a change brought by the completion and not a
    // display that never appeared.
    EXPECT_EQ(group->alpha, 1.0f) << "shown while the level runs";
    EXPECT_TRUE(Find("EventNameText")->activeInHierarchy());
    game::ScoreManager::Instance()->currentScore = completion->targetScore;
    completion->CompleteLevel();
    driver.Step(1);
    EXPECT_TRUE(Find("LevelCompletePanel")->activeSelf());
    EXPECT_EQ(group->alpha, 0.0f) << "hidden under the panel";
}

// The ending: completing the belly shows the run's totals over the three levels,
// level 3 counted over the sea and the belly, and leads back to the menu, which
// says the game is finished.
TEST_F(ProgressionTest, TheBellyEndsTheGameWithTheRunsTotalsAndLeadsToTheMenu) {
    // Stands in for two finished levels: level 1 with 1000 points, 100 seconds and 10 fish, level
    // 2 with twice that. Together they bring 3000 points, 300 seconds and 30 fish to the totals.
    auto& store = rt::SettingsStore::Instance();
    for (int level : {1, 2}) {
        store.SetInt("LevelCompleted_" + std::to_string(level), 1);
        store.SetInt("RunScore_" + std::to_string(level), 1000 * level);
        store.SetFloat("RunTime_" + std::to_string(level), 100.0f * static_cast<float>(level));
        store.SetInt("RunFish_" + std::to_string(level), 10 * level);
    }
    ASSERT_TRUE(driver.Load("1-3"));
    driver.StepSeconds(3);
    rt::FindFirst<game::PlayerController>()->fishEatenCount = 7;
    // Read before the scene changes, because the sea's time has to be carried over into the
    // belly's total. The check that follows makes sure the clock was really running, or losing the
    // sea's share could go unnoticed.
    const float seaClock = game::UIManager::Instance()->gameClock();
    ASSERT_GT(seaClock, 0.5f);
    rt::LoadScene("1-3-Fish Belly"); // as the big fish swallows the player
    ASSERT_TRUE(Reach("1-3-Fish Belly"));
    driver.StepSeconds(3);
    rt::FindFirst<game::PlayerController>()->fishEatenCount = 5;
    auto* completion = rt::FindFirst<game::LevelCompletionManager>();
    ASSERT_TRUE(completion);
    const int target = completion->targetScore;
    // Overwrites whatever score came over from the sea, so that level 3's share of the total is
    // exactly the target.
    game::ScoreManager::Instance()->currentScore = target;
    completion->CompleteLevel();
    driver.Step(1);
    auto text = [&](const std::string& name) { return Find(name)->GetComponent<rt::TextLabel>()->text; };
    EXPECT_EQ(text("LevelCompleteBackdropTitle"), "通关！");
    EXPECT_EQ(text("LevelCompleteScoreText"), std::to_string(1000 + 2000 + target));
    EXPECT_EQ(text("LevelCompleteFishText"), "42") << "10 + 20, then 7 in the sea and 5 in the belly";
    // With a sea clock of 2.5 the sum is 100 + 200 + 2 + 3 = 305, and a shown time of 5:05 reads
    // back as 5 * 60 + 5 = 305. The tolerance of 2 takes up the fraction dropped by the cast and
    // frames that pass around the scene change.
    const int seconds = 100 + 200 + static_cast<int>(seaClock) + 3;
    const std::string shown = text("LevelCompleteTimeText");
    const int minutes = std::stoi(shown.substr(0, shown.find(':')));
    EXPECT_NEAR(minutes * 60 + std::stoi(shown.substr(shown.find(':') + 1)), seconds, 2) << shown;
    EXPECT_EQ(text("NextLevelButtonLabel"), "返回菜单");

    Press("NextLevelButton");
    ASSERT_TRUE(Reach("Menu"));
    driver.Step(2);
    ASSERT_TRUE(Find("FinishedText"));
    // The same sum as on the level-complete panel, now read in the menu after another scene
    // change, so the run's scores must outlast the belly scene.
    EXPECT_EQ(text("FinishedText"), "已通关 · 三关总分 " + std::to_string(3000 + target));
    EXPECT_FALSE(Find("Subtitle"));
    EXPECT_EQ(game::ScoreManager::Instance()->currentScore, 0) << "a new run starts from nothing";
}

// A menu answers a press at once: its fade-out is half a second, not a second and a half.
TEST_F(ProgressionTest, AMenuPressLoadsTheNextScreenWithinHalfASecond) {
    const struct {
        const char* from;
        const char* button;
        const char* to;
    } cases[] = {{"Menu", "LevelSelectButton", "LevelSelect"},
                 {"LevelSelect", "BackToMenuButton", "Menu"},
                 {"LevelSelect", "LevelButton_1-1", "1-1"}};
    // Each case loads its own starting scene, so none depends on where the one before it ended.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(driver.Load(c.from));
        driver.StepSeconds(0.3f);
        Press(c.button); // two frames
        // Half a second is 30 frames, with two to spare for the change itself, counted after the
        // frames Press has used. A fade of a second and a half would need 90 and fail.
        EXPECT_TRUE(driver.StepUntil([&] { return rt::ActiveSceneName() == c.to; }, 30 + 2));
    }
}

// A locked level's button takes no press; a tap on it shakes it and says why.
TEST_F(ProgressionTest, ATapOnALockedLevelShakesItAndSaysHowToUnlockIt) {
    ASSERT_TRUE(driver.Load("LevelSelect"));
    driver.StepSeconds(0.3f);
    rt::SceneObject* locked = Find("LevelButton_1-2");
    auto* hint = Find("LockedHint")->GetComponent<rt::TextLabel>();
    ASSERT_TRUE(locked && hint);
    EXPECT_EQ(hint->text, "");
    // Measured before the tap, since the button may already be off its place once Press returns.
    const float restX = scenetest::Centre(driver, "LevelButton_1-2").x;
    Press("LevelButton_1-2");
    EXPECT_FALSE(LookOf("1-2").interactable) << "still locked";
    EXPECT_EQ(hint->text, "完成上一关后解锁");
    float furthest = 0;
    // Keeps the largest distance over half a second, because a shaking button passes through its
    // rest position and a single frame could catch it there. The shake must also be over when the
    // loop ends, as the next check wants the button exactly at rest.
    for (int i = 0; i < 30; ++i) {
        driver.Step(1);
        furthest = std::max(furthest, std::abs(scenetest::Centre(driver, "LevelButton_1-2").x - restX));
    }
    EXPECT_GT(furthest, 3.0f) << "it shakes";
    EXPECT_FLOAT_EQ(scenetest::Centre(driver, "LevelButton_1-2").x, restX) << "and comes back to rest";
    EXPECT_EQ(rt::ActiveSceneName(), "LevelSelect");
    driver.StepSeconds(2);
    EXPECT_EQ(hint->text, "") << "the hint goes by itself";

    // An unlocked level's button is pressed through the area, as before.
    Press("LevelButton_1-1");
    EXPECT_TRUE(Reach("1-1"));
}

// The reset dialog's dim layer covers every control of the screen, the forgiving toggle too.
TEST_F(ProgressionTest, TheResetDialogCoversTheForgivingToggle) {
    ASSERT_TRUE(driver.Load("LevelSelect"));
    driver.StepSeconds(0.3f);
    Press("ResetProgressButton");
    ASSERT_TRUE(Find("ResetConfirmPanel"));
    // The label's words stand for the toggle's state, so they are read before the tap and compared
    // after it.
    const std::string before = Find("ForgivingToggleLabel")->GetComponent<rt::TextLabel>()->text;
    Press("ForgivingToggle");
    EXPECT_EQ(Find("ForgivingToggleLabel")->GetComponent<rt::TextLabel>()->text, before)
        << "the tap lands on the dim layer";
}

TEST_F(ProgressionTest, EveryPlanIsASceneAndTheLevelSelectListsThemInOrder) {
    auto& scenes = rt::SceneManager::Instance();
    for (const game::LevelPlan& plan : game::LevelPlans::All())
        EXPECT_TRUE(scenes.Has(plan.sceneName)) << plan.sceneName;
    EXPECT_TRUE(scenes.Has("Menu"));
    EXPECT_TRUE(scenes.Has("LevelSelect"));
    // Compared as a whole list, so a missing, extra or reordered level fails. The belly has a plan
    // too but must not be listed, as it is reached only through 1-3.
    EXPECT_EQ(game::LevelPlans::LevelSelectScenes(), (std::vector<std::string>{"1-1", "1-2", "1-3"}));
    ASSERT_TRUE(driver.Load("LevelSelect"));
    driver.Step(1);
    for (const std::string& name : game::LevelPlans::LevelSelectScenes()) {
        auto* button = Find("LevelButton_" + name)->GetComponent<game::LevelButton>();
        EXPECT_EQ(button->GetTargetSceneName(), name);
        // The number comes from the plan, so a button that opens the right scene under another
        // level's number is caught here.
        EXPECT_EQ(button->GetLevelNumber(), game::LevelPlans::Find(name)->levelNumber);
    }
}

TEST_F(ProgressionTest, EveryLevelSceneIsPlayable) {
    for (const char* name : {"1-2", "1-3", "1-3-Fish Belly"}) {
        SCOPED_TRACE(name);
        const game::LevelPlan* plan = game::LevelPlans::Find(name);
        ASSERT_TRUE(plan);
        // Emptied for every scene, so what is found afterwards was logged by this load. After the
        // loop the log holds only the last scene's lines, which is why the belly must stay last in
        // the list for the final check.
        driver.log().Clear();
        ASSERT_TRUE(driver.Load(name));
        driver.StepSeconds(4);
        EXPECT_TRUE(driver.log().Contains(std::string("SceneTransitionManager: 检测到游戏场景 '") + name +
                                          "'，启动入场效果"));
        EXPECT_EQ(rt::Time::timeScale(), 1.0f);
        auto* completion = rt::FindFirst<game::LevelCompletionManager>();
        ASSERT_TRUE(completion);
        EXPECT_EQ(completion->targetScore, plan->rules.targetScore);
        EXPECT_EQ(Find("TargetScoreText")->GetComponent<rt::TextLabel>()->text,
                  std::to_string(plan->rules.targetScore));
        auto* player = rt::FindFirst<game::PlayerController>();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->maxX, plan->field.halfWidth);
        // The plan's count is for its own field; the field fitted to the screen holds as
        // many fish to the unit of water.
        auto* scatter = rt::FindFirst<game::InitialFishSpawner>();
        ASSERT_TRUE(scatter);
        // A lower bound of zero would let the fish count below pass in empty water, and a negative
        // one would turn into a huge number in the cast.
        EXPECT_GE(scatter->spawnCountRange.first, 1);
        EXPECT_GE(rt::FindAll<game::Fish>().size(), static_cast<std::size_t>(scatter->spawnCountRange.first));
        EXPECT_GT(rt::Time::time(), 0.5f) << "the game runs";
    }
    // The belly has no event list of its own; falling back to the default one with a warning is
    // the expected result here.
    EXPECT_TRUE(driver.log().ContainsAt(rt::LogLevel::Warning,
                                        "UIManager: 未知场景 1-3-Fish Belly，使用默认事件配置"));
}

} // namespace
