// Level "1-1" as a player meets it: built by the game's content, run headless at
// 60 frames a second with a seeded generator, steered and clicked through
// injected pointer and key input, and read back through the log.
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Script/Event/UIManager.h"
#include "Script/GameManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Drives level "1-1" through one headless driver, alternating injected input with stepped frames
// and then checking panels, the time scale, the log and stored values. Start comes first in a
// test, because the helpers look up the player and camera in whatever scene is live when they are
// called. Tests avoid long play by setting score or lives just short of a threshold and dropping a
// template fish on the player to cross it.
class Level11Test : public ::testing::Test {
protected:
    void SetUp() override { folder = scenetest::OpenPlayer("level11"); }
    void TearDown() override { scenetest::ClosePlayer(folder); }

    // Loads the level and waits out its enter fade.
    void Start(bool seenTutorial) {
        // Done before the load, so that the level comes up without its tutorial; with false the
        // tutorial shows and holds the time scale at 0.
        if (seenTutorial)
            scenetest::SeeFirstRunTutorial();
        // A fatal assertion in a helper ends only the helper, so after a failed load the test body
        // still runs on.
        ASSERT_TRUE(scenetest::LoadPastFade(driver, "1-1"));
    }
    bool Visible(const std::string& name) { return scenetest::Visible(driver, name); }
    void Press(const std::string& name) { scenetest::Press(driver, name); }
    void Tap(rt::Key key) { scenetest::Tap(driver, key); }
    // Looked up at each call, since a restart builds new scene objects. It dereferences the
    // result, so a level with a player must be loaded.
    game::PlayerController& Player() { return *rt::FindFirst<game::PlayerController>(); }
    // The pointer-steered player stops when the pointer rests on it.
    void HoldStill() {
        // The pointer works in screen coordinates, so the player's world position is projected
        // first. The result holds for this moment only: once the player or the view has moved,
        // call this again.
        rt::Vec3 screen = rt::Camera::MainOrFirst()->WorldToScreenPoint(Player().transform().position());
        rt::Input::MovePointer(rt::Input::kMouse, screen.xy());
    }
    // A fish of this template right on the player.
    void FishOnThePlayer(const std::string& templateName) {
        // Only places the fish; the contact plays out in later frames, so callers step the driver
        // afterwards.
        rt::Instantiate(templateName, Player().transform().position());
    }
    // A key that was not written reads as 0, so an expected 1 proves that the value reached the
    // disk and not just memory.
    int Stored(const std::string& key) {
        rt::SettingsStore::Instance().Open(folder.string()); // read back from disk
        return rt::SettingsStore::Instance().GetInt(key, 0);
    }

    fs::path folder;
    // Constructed with the fixture, before SetUp opens the folder, and destroyed after TearDown
    // has closed it.
    rt::HeadlessDriver driver{{.timeStep = 1.0f / 60.0f, .seed = 3}};
};

TEST_F(Level11Test, FirstRunWaitsForTheTutorialThenEscapePauses) {
    Start(false);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_EQ(rt::Time::time(), 0.0f) << "nothing has moved in game time";
    EXPECT_TRUE(Visible("FirstRunTutorial"));
    // Pairs with the same search after the start button: absent while the clock is held, present
    // once 0.3 seconds have run.
    EXPECT_FALSE(driver.log().Contains("GameManager: 延迟初始化生命UI显示")) << "it waits in game time";
    // In running play two presses pause and then resume, as the end of this test shows, which
    // would leave the scale at 1. Finding 0 after both shows that Escape did not get through to
    // the pause.
    for (int press = 0; press < 2; ++press)
        Tap(rt::Key::Escape);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "only the tutorial's start button ends the hold";
    EXPECT_TRUE(Visible("FirstRunTutorial"));
    EXPECT_FALSE(Visible("PausePanel"));
    EXPECT_EQ(rt::Time::time(), 0.0f);

    // Pages on until the button disappears, so the test does not depend on how many pages there
    // are.
    while (Visible("TutorialNextButton"))
        Press("TutorialNextButton");
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "paging does not start the game";
    Press("TutorialStartButton");
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Visible("FirstRunTutorial"));
    EXPECT_EQ(Stored("HasSeenTutorial"), 1);
    driver.StepSeconds(0.3f);
    EXPECT_TRUE(driver.log().Contains("GameManager: 延迟初始化生命UI显示"));

    Tap(rt::Key::Escape);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Visible("PausePanel"));
    EXPECT_TRUE(driver.log().Contains("游戏已暂停"));
    Tap(rt::Key::Escape);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Visible("PausePanel"));
}

TEST_F(Level11Test, ReachingTheTargetCompletesTheLevelAndNextLevelMovesOn) {
    Start(true);
    EXPECT_FALSE(Visible("FirstRunTutorial")) << "no tutorial once it was seen";
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    auto* completion = rt::FindFirst<game::LevelCompletionManager>();
    // Leaves 10 points to earn: with a target of 200, say, the score starts at 190 and the minnow
    // must bring the rest.
    game::ScoreManager::Instance()->currentScore = completion->targetScore - 10;
    HoldStill();
    FishOnThePlayer("Fish_Minnow");
    ASSERT_TRUE(driver.StepUntil([&] { return completion->levelCompleted; }, 30));
    EXPECT_TRUE(Visible("LevelCompletePanel"));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_EQ(Stored("LevelCompleted_1"), 1);

    // Cleared so that the search below covers only what this Escape writes.
    driver.log().Clear();
    Tap(rt::Key::Escape);
    EXPECT_FALSE(Visible("PausePanel")) << "the level-complete screen ignores Escape";
    EXPECT_FALSE(driver.log().Contains("游戏已暂停"));

    Press("NextLevelButton");
    EXPECT_TRUE(driver.log().Contains("Next Level!"));
    EXPECT_EQ(game::ScoreManager::Instance()->currentScore, 0);
    // The score is reset as soon as the button is pressed, but the scene changes only after the
    // exit effect, so the test has to step until another scene is active.
    ASSERT_TRUE(driver.StepUntil([] { return rt::ActiveSceneName() != "1-1"; }, 300));
    EXPECT_TRUE(driver.log().Contains("GameManager: 退场完成，准备加载下一关"));
    // Either destination is right, depending on what is registered: "1-2" if that scene exists,
    // otherwise the level select.
    const bool nextBuilt = rt::SceneManager::Instance().Has("1-2");
    EXPECT_EQ(rt::ActiveSceneName(), nextBuilt ? "1-2" : "LevelSelect");
}

TEST_F(Level11Test, RestartAndBackToLevelSelectFromThePausePanel) {
    Start(true);
    // A Ref turns false once its object is destroyed, which is how the check below tells a rebuilt
    // level from one merely reset. A raw pointer could not show that.
    rt::Ref<game::GameManager> first(rt::FindFirst<game::GameManager>());
    // Any value but 0 would do; it makes the reset visible.
    game::ScoreManager::Instance()->currentScore = 70;
    Tap(rt::Key::Escape);
    ASSERT_TRUE(Visible("PausePanel"));

    // Without this the counts below would also take in lines from the first load.
    driver.log().Clear();
    Press("PauseRestartButton");
    driver.StepSeconds(0.5f);
    // The new scene's copies of the shared keepers remove themselves unheard: the one
    // persistent UIManager finds the HUD and builds the lives row, and no duplicate does it again.
    EXPECT_EQ(driver.log().Count("UIManager: 场景重新加载，重新初始化UI - 场景: 1-1"), 1);
    EXPECT_EQ(driver.log().Count("UIManager: 重新找到生命容器: LivesContainer"), 1);
    EXPECT_EQ(rt::FindAll<game::UIManager>().size(), 1u);
    EXPECT_FALSE(first) << "the level was built anew";
    EXPECT_EQ(rt::ActiveSceneName(), "1-1");
    EXPECT_TRUE(rt::FindFirst<game::GameManager>());
    EXPECT_EQ(game::ScoreManager::Instance()->currentScore, 0);
    EXPECT_FALSE(Visible("PausePanel"));

    // Lets the restarted level get past its enter fade before it is paused again.
    driver.StepSeconds(3);
    game::ScoreManager::Instance()->currentScore = 40;
    Tap(rt::Key::Escape);
    Press("PauseBackButton");
    EXPECT_EQ(rt::ActiveSceneName(), "LevelSelect");
    EXPECT_EQ(game::ScoreManager::Instance()->currentScore, 0);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f) << "the level select runs again on arrival";
}

TEST_F(Level11Test, TheLastLifeEndsTheGameAndRestartBringsThemBack) {
    Start(true);
    auto* gm = rt::FindFirst<game::GameManager>();
    HoldStill();
    // A fresh level starts with a window in which collisions do not count, so the shark must wait
    // until it has closed.
    ASSERT_TRUE(driver.StepUntil([&] { return !gm->IsNoCollisionActive(); }, 600));
    Player().lives = 1;
    // Aimed again because the player may have shifted on the screen during the wait.
    HoldStill();
    FishOnThePlayer("Fish_Shark");
    ASSERT_TRUE(driver.StepUntil([&] { return Visible("GameOverPanel"); }, 30));
    EXPECT_EQ(Player().lives, 0);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(driver.log().Contains("Game Over! All lives lost!"));
    // Escape normally toggles the pause, so here it could have set the clock running again. The
    // log needs no clearing first, as this test has not resumed a game before.
    Tap(rt::Key::Escape);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the lost game does not run on behind its panel";
    EXPECT_TRUE(Visible("GameOverPanel"));
    EXPECT_FALSE(driver.log().Contains("游戏已恢复"));

    Press("RestartButton");
    EXPECT_FALSE(Visible("GameOverPanel"));
    EXPECT_EQ(Player().lives, 3);
    // The manager is looked up again because the earlier pointer may belong to the scene that the
    // restart replaced.
    EXPECT_TRUE(rt::FindFirst<game::GameManager>()->IsNoCollisionActive()) << "a new window";
}

} // namespace
