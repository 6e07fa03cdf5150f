// The later levels played to their ends by the demo autopilot, headless at 60 frames a
// second with a seeded generator: "1-2" with its currents, teleport blocks and
// launchers; "1-3" until the big fish swallows the player into the belly; the belly
// until level 3 is complete. Each run starts some way short of its goal,
// so that the test stays short (well under a minute of play each).
#include "App/Autopilot.h"
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Content/Scenes/LevelPlans.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Script/Event/EventBlock.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/Maze/BigFish.h"
#include "Script/Maze/BigFishManager.h"
#include "Script/Maze/Portal.h"
#include "Script/OceanCurrent.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"
#include "Script/Torpedo/TorpedoLauncher.h"

#include <gtest/gtest.h>

namespace {

class LevelDevicesScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SettingsStore::Instance().CloseInMemory();
        rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        game::ControlSettings::Set(game::ControlMode::Pointer); // the autopilot steers with the pointer
        game::GameContent::Register();
    }
    void TearDown() override {
        if (auto* score = game::ScoreManager::Instance())
            score->ResetScore();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
    // Loads a level and waits out its enter fade.
    void Start(const std::string& scene) {
        ASSERT_TRUE(driver.Load(scene));
        ASSERT_TRUE(driver.StepUntil([] { return rt::Time::timeScale() == 1; }, 600));
        driver.StepSeconds(2);
    }
    void GiveScore(int points) {
        auto* score = game::ScoreManager::Instance();
        ASSERT_TRUE(score);
        score->currentScore = points;
    }
    // The autopilot plays until the predicate holds; false if it never does.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            driver.Step(1, [this](long frame) { pilot.BeforeFrame(frame); });
        }
        return done();
    }
    static bool Completed() {
        auto* c = rt::FindFirst<game::LevelCompletionManager>();
        return c && c->levelCompleted;
    }
    template <class T> std::size_t Count() { return driver.scene().FindAll<T>().size(); }

    rt::HeadlessDriver driver;
    app::Autopilot pilot{100000};
};

TEST_F(LevelDevicesScenarioTest, Level12IsPlayedToItsEndAmongCurrentsBlocksAndTorpedoes) {
    Start("1-2");
    EXPECT_EQ(Count<game::OceanCurrent>(), 3u);
    EXPECT_EQ(Count<game::EventBlock>(), 4u);
    EXPECT_EQ(Count<game::TorpedoLauncher>(), 2u);
    const int target = game::LevelPlans::Find("1-2")->rules.targetScore;
    GiveScore(target - 1000);
    ASSERT_TRUE(PlayUntil(Completed, 120)) << "score " << game::ScoreManager::Instance()->currentScore;
    EXPECT_TRUE(driver.log().Contains("一次性发射了 2 颗鱼雷！")) << "the launchers fired";
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt("LevelCompleted_2", 0), 1);
}

// Seeds that once took a held player through portals behind the big fish or next to
// a launcher.
class Level13Seeds : public LevelDevicesScenarioTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(Level13Seeds, Level13EndsInTheBigFishWhichSwallowsThePlayerIntoTheBelly) {
    rt::Random::Seed(GetParam());
    Start("1-3");
    EXPECT_EQ(Count<game::Portal>(), 4u);
    EXPECT_EQ(Count<game::TorpedoLauncher>(), 3u);
    ASSERT_TRUE(driver.scene().FindObject("LeftWall") && driver.scene().FindObject("RightWall"));
    auto* manager = driver.scene().FindFirst<game::BigFishManager>();
    ASSERT_TRUE(manager);
    const int trigger = manager->triggerScore;
    EXPECT_LT(trigger, game::LevelPlans::Find("1-3")->rules.targetScore);
    GiveScore(trigger - 600);
    ASSERT_TRUE(PlayUntil([] { return rt::ActiveSceneName() == game::BigFish::kBellyScene; }, 120));
    EXPECT_FALSE(driver.log().Contains("大鱼已离开，玩家恢复自由"))
        << "the big fish always comes for the player";
    EXPECT_TRUE(driver.log().Contains("玩家碰到大鱼，准备跳转场景"));
    EXPECT_FALSE(Completed()) << "level 3 is finished in the belly";

    // The belly plays on, with the score carried in.
    driver.StepSeconds(3);
    PlayUntil([] { return false; }, 8);
    auto* player = rt::FindFirst<game::PlayerController>();
    ASSERT_TRUE(player);
    EXPECT_GT(player->lives, 0);
    EXPECT_FALSE(player->IsPlayerLocked());
    EXPECT_GE(game::ScoreManager::Instance()->currentScore, trigger);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level13Seeds, ::testing::Values(1u, 5u));

TEST_F(LevelDevicesScenarioTest, TheBellyIsPlayedToItsEndAndCompletesLevel3) {
    Start("1-3-Fish Belly");
    EXPECT_EQ(Count<game::Portal>(), 2u);
    EXPECT_EQ(Count<game::OceanCurrent>(), 2u);
    EXPECT_FALSE(driver.scene().FindFirst<game::BigFishManager>());
    const int target = game::LevelPlans::Find("1-3-Fish Belly")->rules.targetScore;
    GiveScore(target - 1000);
    ASSERT_TRUE(PlayUntil(Completed, 120)) << "score " << game::ScoreManager::Instance()->currentScore;
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt("LevelCompleted_3", 0), 1);
}

} // namespace
