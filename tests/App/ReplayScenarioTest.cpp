// Levels played by the autopilot with replays kept, at uneven steps as a window's
// clock gives them (and the screen turned), then their kept replays played back
// (paused a while, and fast):
// the same score and the same log, nothing written to the settings file, and the
// replays that cannot be played refused with their message.
#include "App/Autopilot.h"
#include "Content/GameOptions.h"
#include "Content/Replay/GameVersion.h"
#include "Content/Replay/ReplayCodec.h"
#include "Content/Replay/ReplaySession.h"
#include "Content/Replay/ReplayStore.h"
#include "Runtime/Core/AtomicFile.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Audio/AudioManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/ScoreManager.h"
#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using game::ReplaySession;

class ReplayScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scenetest::OpenPlayer("replay");
        game::GameOptions::SetKeepReplays(true);
        ReplaySession::Instance().Reset();
    }
    void TearDown() override {
        rt::SceneManager::Instance().sceneLoaded().Disconnect(loaded);
        ReplaySession::Instance().Reset();
        if (auto* score = game::ScoreManager::Instance())
            score->ResetScore();
        scenetest::ClosePlayer(folder);
    }

    // Both runs get the same short target as the scene is built (on the host's own signal).
    void ShortTarget(int target) {
        loaded = rt::SceneManager::Instance().sceneLoaded().Connect([target](const std::string&) {
            if (auto* lcm = rt::FindFirst<game::LevelCompletionManager>())
                lcm->targetScore = target;
        });
    }

    // One displayed frame as the application runs it, of a step a window's clock might give.
    void Frame(rt::HeadlessDriver& driver, app::Pilot* pilot) {
        ReplaySession& session = ReplaySession::Instance();
        std::vector<float> steps;
        session.FrameSteps(std::uniform_real_distribution<float>(0.012f, 0.024f)(clock), steps);
        for (float step : steps) {
            if (pilot) {
                // The pilot is no part of the run: its draws leave the game's numbers alone.
                const rt::RandomState game = rt::Random::Capture();
                pilot->BeforeFrame(++frames);
                rt::Random::Restore(game);
            }
            session.BeforeFrame();
            driver.host().Frame(step);
            session.AfterFrame();
        }
    }

    // The level's own lines: the replay's and the memory monitor's left out.
    static std::vector<std::string> LevelLines(const rt::LogCapture& log, std::size_t from) {
        std::vector<std::string> lines;
        for (std::size_t i = from; i < log.lines().size(); ++i) {
            const std::string& text = log.lines()[i].text;
            if (text.rfind("Replay", 0) != 0 && text.rfind("MemoryOptimizer", 0) != 0)
                lines.push_back(text);
        }
        return lines;
    }

    std::filesystem::path folder;
    int loaded = 0;
    std::mt19937 clock{7};
    long frames = 0;
};

TEST_F(ReplayScenarioTest, PlaybackGivesTheRunsScoreAndLogAndWritesNoSettings) {
    struct Case {
        const char* scene;
        int level;
        int target;
        bool firstRun;      // the four-page tutorial is paged through first
        long resizeAt;      // the window turns upright at this frame of the run (0: never)
        const char* ending; // the scene the level is completed in
    };
    // "1-3" goes on in the belly the big fish swallows the player into, where it completes.
    const Case cases[] = {{"1-1", 1, 300, false, 400, "1-1"},
                          {"1-2", 2, 200, true, 0, "1-2"},
                          {"1-3", 3, 2700, false, 0, "1-3-Fish Belly"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        rt::SettingsStore::Instance().DeleteAll();
        game::GameOptions::SetKeepReplays(true);
        if (!c.firstRun)
            scenetest::SeeFirstRunTutorial();
        rt::HeadlessDriver driver;
        ShortTarget(c.target);
        ASSERT_TRUE(driver.Load("LevelSelect"));
        driver.Step(2);
        rt::LoadScene(c.scene);
        ReplaySession::Instance().AfterFrame(); // the boundary before the level: recording starts
        ASSERT_TRUE(ReplaySession::Instance().recording());
        const std::size_t runStart = driver.log().lines().size();
        app::Autopilot pilot(600);
        for (int i = 0; i < 60 * 300 && ReplaySession::Instance().recording(); ++i) {
            if (i == c.resizeAt && c.resizeAt > 0)
                rt::Screen::SetSize(720, 1280);
            Frame(driver, &pilot);
        }
        rt::Screen::SetSize(1280, 720);
        const int score = game::ScoreManager::Instance()->GetScore();
        ASSERT_GE(score, c.target);
        EXPECT_EQ(rt::ActiveSceneName(), c.ending);
        const std::vector<std::string> run = LevelLines(driver.log(), runStart);
        ASSERT_TRUE(game::ReplayStore::Has(c.level));

        rt::LoadScene("LevelSelect");
        for (int i = 0; i < 5; ++i)
            Frame(driver, nullptr);
        // What the played-back run would write differs from what the store now holds.
        auto& store = rt::SettingsStore::Instance();
        store.DeleteKey("LevelCompleted_" + std::to_string(c.level));
        store.DeleteKey(game::GameManager::HasSeenTutorialKey);
        store.SetFloat("BGMVolume", 0.33f); // as the music slider sets it
        store.SetFloat("GlobalBGMVolume", 0.33f);
        store.Save();
        store.Flush();
        const std::string settingsFile = rt::SettingsStore::Instance().filePath();
        const std::string before = rt::ReadWholeFile(settingsFile, 1 << 20).bytes;

        std::string message;
        ASSERT_TRUE(ReplaySession::Instance().Play(c.level, message)) << message;
        ReplaySession::Instance().AfterFrame(); // the boundary after the press: playback starts
        const std::size_t playStart = driver.log().lines().size();
        for (int i = 0; i < 60 * 300 && !ReplaySession::Instance().finished(); ++i) {
            if (i == 100 || i == 130) // a pause of thirty frames, then fast
                ReplaySession::Instance().TogglePause();
            if (i == 130)
                ReplaySession::Instance().NextSpeed();
            if (i == 400)
                ReplaySession::Instance().NextSpeed();
            Frame(driver, nullptr);
        }
        ASSERT_TRUE(ReplaySession::Instance().finished());
        EXPECT_EQ(rt::ActiveSceneName(), c.ending);
        if (c.resizeAt > 0) {
            EXPECT_EQ(rt::Screen::width(), 720); // as the run ended
        }
        EXPECT_EQ(ReplaySession::Instance().speed(), 4);
        EXPECT_EQ(game::ScoreManager::Instance()->GetScore(), score);
        EXPECT_EQ(LevelLines(driver.log(), playStart), run);
        ReplaySession::Instance().Stop();
        for (int i = 0; i < 5; ++i)
            Frame(driver, nullptr);
        EXPECT_EQ(rt::ActiveSceneName(), "LevelSelect");
        EXPECT_EQ(rt::Screen::width(), 1280);
        EXPECT_FLOAT_EQ(game::AudioManager::Instance().bgmVolume, 0.33f); // the player's own, not the run's
        rt::SettingsStore::Instance().Flush();
        EXPECT_EQ(rt::ReadWholeFile(settingsFile, 1 << 20).bytes, before);
        rt::SceneManager::Instance().sceneLoaded().Disconnect(loaded);
    }
}

// The level select's 回放: a kept replay plays, one that cannot be played says why
// under the levels and stays as it was, and clearing all saved data clears the replays.
TEST_F(ReplayScenarioTest, TheLevelSelectPlaysKeptReplaysAndRefusesTheOthers) {
    game::Replay replay;
    replay.gameVersion = game::GameVersion::Fingerprint();
    replay.scene = "1-1";
    replay.levelNumber = 1;
    replay.screenWidth = 1280;
    replay.screenHeight = 720;
    replay.frames = {{1.0f / 60, {}}};
    const std::string playable = game::ReplayCodec::Encode(replay);
    replay.gameVersion = "0.1+elsewhere";
    const std::string other = game::ReplayCodec::Encode(replay);
    std::string flipped = playable;
    flipped[flipped.size() / 2] ^= 0x20;
    struct Case {
        const char* name;
        std::string bytes;
        const char* message; // empty: it plays
    };
    const Case cases[] = {
        {"this build's", playable, ""},
        {"another version", other, "这段回放来自另一个版本的游戏，无法播放"},
        {"cut short", playable.substr(0, playable.size() - 7), "回放文件已损坏，无法播放"},
        {"a byte changed", flipped, "回放文件已损坏，无法播放"},
        {"empty", "", "回放文件已损坏，无法播放"},
        {"not a replay", "{\"BGMVolume\": 0.5}", "回放文件已损坏，无法播放"},
    };
    rt::HeadlessDriver driver;
    std::filesystem::create_directories(game::ReplayStore::Folder());
    const std::string path = game::ReplayStore::PathFor(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(rt::WriteWholeFile(path, c.bytes, error)) << error;
        ASSERT_TRUE(driver.Load("LevelSelect"));
        driver.Step(2);
        scenetest::Press(driver, "ReplayButton_1-1");
        EXPECT_EQ(ReplaySession::Instance().playing(), std::string(c.message).empty());
        EXPECT_EQ(driver.scene().FindObject("ReplayMessage")->GetComponent<rt::TextLabel>()->text, c.message);
        EXPECT_EQ(rt::ReadWholeFile(path, 1 << 20).bytes, c.bytes); // nothing lost
        ReplaySession::Instance().Reset();
    }
    ASSERT_TRUE(driver.Load("LevelSelect"));
    driver.Step(2);
    scenetest::Press(driver, "ResetProgressButton");
    scenetest::Press(driver, "ResetConfirmButton");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(scenetest::Visible(driver, "ReplayButton_1-1"));
    ASSERT_TRUE(driver.Load("LevelSelect"));
    EXPECT_FALSE(driver.scene().FindObject("ReplayButton_1-1"));
}

} // namespace
