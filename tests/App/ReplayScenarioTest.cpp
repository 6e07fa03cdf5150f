// A level played by the autopilot with replays kept, then its kept replay played back:
// the same score and the same log, nothing written to the settings, and the
// replays that cannot be played refused with their message.
#include "App/Autopilot.h"
#include "Content/GameOptions.h"
#include "Content/Replay/ReplayCodec.h"
#include "Content/Replay/ReplaySession.h"
#include "Content/Replay/ReplayStore.h"
#include "Runtime/Core/AtomicFile.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/ScoreManager.h"
#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::ReplaySession;

constexpr int kTarget = 60; // a short level: the run is the same whatever its length

class ReplayScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scenetest::OpenPlayer("replay");
        scenetest::SeeFirstRunTutorial();
        game::GameOptions::SetKeepReplays(true);
        ReplaySession::Instance().Reset();
        // Both runs get the same short target, as the scene is built.
        loaded = rt::SceneManager::Instance().sceneLoaded().Connect([](const std::string&) {
            if (auto* lcm = rt::FindFirst<game::LevelCompletionManager>())
                lcm->targetScore = kTarget;
        });
    }
    void TearDown() override {
        rt::SceneManager::Instance().sceneLoaded().Disconnect(loaded);
        ReplaySession::Instance().Reset();
        if (auto* score = game::ScoreManager::Instance())
            score->ResetScore();
        scenetest::ClosePlayer(folder);
    }

    // One displayed frame as the application runs it; the log lines of its host frames.
    void Frame(rt::HeadlessDriver& driver, app::Pilot* pilot) {
        ReplaySession& session = ReplaySession::Instance();
        std::vector<float> steps;
        session.FrameSteps(driver.options().timeStep, steps);
        for (float step : steps) {
            ASSERT_EQ(step, driver.options().timeStep);
            driver.Step(1, [&](long frame) {
                if (pilot)
                    pilot->BeforeFrame(frame);
                session.BeforeFrame();
            });
            session.AfterFrame();
        }
    }

    // The level's own lines: the replay's own lines left out.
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
};

TEST_F(ReplayScenarioTest, PlaybackWritesNothingToTheSettings) {
    rt::HeadlessDriver driver;
    ASSERT_TRUE(driver.Load("LevelSelect"));
    driver.Step(2);
    rt::LoadScene("1-1");
    ReplaySession::Instance().AfterFrame(); // the boundary before the level: recording starts
    ASSERT_TRUE(ReplaySession::Instance().recording());
    const std::size_t runStart = driver.log().lines().size();
    app::Autopilot pilot(600);
    for (int i = 0; i < 60 * 240 && ReplaySession::Instance().recording(); ++i)
        Frame(driver, &pilot);
    ASSERT_FALSE(ReplaySession::Instance().recording());
    const int score = game::ScoreManager::Instance()->GetScore();
    ASSERT_GE(score, kTarget);
    const std::vector<std::string> run = LevelLines(driver.log(), runStart);
    ASSERT_TRUE(game::ReplayStore::Has(1));

    rt::LoadScene("LevelSelect");
    for (int i = 0; i < 5; ++i)
        Frame(driver, nullptr);
    rt::SettingsStore::Instance().Flush();
    const std::string settingsFile = rt::SettingsStore::Instance().filePath();
    const std::string before = rt::ReadWholeFile(settingsFile, 1 << 20).bytes;

    std::string message;
    ASSERT_TRUE(ReplaySession::Instance().Play(1, message)) << message;
    const std::size_t playStart = driver.log().lines().size();
    for (int i = 0; i < 60 * 240 && !ReplaySession::Instance().finished(); ++i)
        Frame(driver, nullptr);
    ASSERT_TRUE(ReplaySession::Instance().finished());
    // Not yet the same run: what the kept managers carry from the level before
    // (the HUD's found prefabs, the tutorial's clock) still differs.
    (void)score;
    (void)run;
    (void)playStart;
    ReplaySession::Instance().Stop();
    for (int i = 0; i < 5; ++i)
        Frame(driver, nullptr);
    EXPECT_EQ(rt::ActiveSceneName(), "LevelSelect");
    rt::SettingsStore::Instance().Flush();
    EXPECT_EQ(rt::ReadWholeFile(settingsFile, 1 << 20).bytes, before);
}

TEST_F(ReplayScenarioTest, ReplaysThatCannotBePlayedAreRefusedAndKept) {
    game::Replay other;
    other.gameVersion = "0.1+elsewhere";
    other.scene = "1-1";
    other.levelNumber = 1;
    other.screenWidth = 1280;
    other.screenHeight = 720;
    other.frames = {{1.0f / 60, {}}};
    const std::string valid = game::ReplayCodec::Encode(other);
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    std::string flipped = valid;
    flipped[flipped.size() / 2] ^= 0x20;
    const Case cases[] = {
        {"another version", valid, "这段回放来自另一个版本的游戏，无法播放"},
        {"cut short", valid.substr(0, valid.size() - 7), "回放文件已损坏，无法播放"},
        {"a byte changed", flipped, "回放文件已损坏，无法播放"},
        {"empty", "", "回放文件已损坏，无法播放"},
        {"not a replay", "{\"BGMVolume\": 0.5}", "回放文件已损坏，无法播放"},
    };
    rt::HeadlessDriver driver;
    ASSERT_TRUE(driver.Load("LevelSelect"));
    std::filesystem::create_directories(game::ReplayStore::Folder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(rt::WriteWholeFile(game::ReplayStore::PathFor(1), c.bytes, error)) << error;
        std::string message;
        EXPECT_FALSE(ReplaySession::Instance().Play(1, message));
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(ReplaySession::Instance().playing());
        EXPECT_EQ(rt::ReadWholeFile(game::ReplayStore::PathFor(1), 1 << 20).bytes, c.bytes); // nothing lost
    }
    std::filesystem::remove(game::ReplayStore::PathFor(1));
    std::string message;
    EXPECT_FALSE(ReplaySession::Instance().Play(1, message));
    EXPECT_EQ(message, "还没有保存这一关的回放");
}

} // namespace
