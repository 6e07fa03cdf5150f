// Records and stars in the game's own scenes: levels completed again and again keep
// their best figures and say so on the completion panel, the ending sets the run's
// totals against the records, and the level select shows them, on its records panel
// and, behind the option, on its level buttons.
#include "Content/GameOptions.h"
#include "Runtime/Core/Format.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/UIManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/LevelControl/LevelRecords.h"
#include "Script/LevelControl/StarRow.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scenetest::OpenPlayer("records");
        scenetest::SeeFirstRunTutorial();
    }
    void TearDown() override { scenetest::ClosePlayer(folder); }

    rt::SceneObject* Find(const std::string& name) { return driver.scene().FindObject(name); }
    std::string Text(const std::string& name) {
        rt::SceneObject* o = Find(name);
        EXPECT_TRUE(o) << name;
        return o ? o->GetComponent<rt::TextLabel>()->text : "";
    }
    bool Reach(const std::string& scene) {
        return driver.StepUntil([&] { return rt::ActiveSceneName() == scene; }, 300);
    }
    // Plays the loaded level for `seconds`, losing `lives` lives on the way, then
    // completes it at `score` as an eat would.
    void Complete(float seconds, int lives, int score) {
        auto* player = rt::FindFirst<game::PlayerController>();
        auto* completion = rt::FindFirst<game::LevelCompletionManager>();
        ASSERT_TRUE(player && completion);
        for (int i = 0; i < lives; ++i) {
            player->LoseLife();
            driver.StepSeconds(1.5f); // out of the invincibility
        }
        driver.StepSeconds(seconds - 1.5f * static_cast<float>(lives));
        game::ScoreManager::Instance()->currentScore = score;
        completion->CompleteLevel();
        driver.Step(1);
    }
    std::string Notice() {
        rt::SceneObject* line = Find("RecordNoticeText");
        return line && line->activeInHierarchy() ? line->GetComponent<rt::TextLabel>()->text : "";
    }

    std::filesystem::path folder;
    rt::HeadlessDriver driver{{.timeStep = 1.0f / 60.0f, .seed = 7}};
};

// Level 1 completed three times over: the panel says what each beat, and the store
// keeps the best of each figure.
TEST_F(RecordsTest, ALevelCompletedAgainKeepsItsBestAndAnnouncesWhatItBeat) {
    const struct {
        float seconds;
        int lives, score;
        const char* notice;
    } runs[] = {
        {12, 1, 2510, "首次完成！纪录已记下"},
        {20, 2, 2505, ""},                                  // worse at everything
        {8, 0, 2520, "新纪录！最高分、最快用时、最少失命"}, // better at everything
    };
    float fastest = 0;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.seconds);
        ASSERT_TRUE(scenetest::LoadRunning(driver, "1-1"));
        // Afresh, as after a restart: the last run's score would complete the level at the first eat.
        game::ScoreManager::Instance()->ResetScore();
        Complete(run.seconds, run.lives, run.score);
        EXPECT_EQ(Notice(), run.notice);
        fastest = game::UIManager::Instance()->gameClock();
    }
    const game::LevelRecord best = game::LevelRecords::Read(1);
    EXPECT_TRUE(best.completed);
    EXPECT_EQ(best.bestScore, 2520);
    EXPECT_FLOAT_EQ(best.bestSeconds, fastest) << "the level's clock at completion";
    EXPECT_EQ(best.fewestLivesLost, 0);
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt("RunLives_1"), 0) << "the run's own figure, the last one";
}

// The belly completes level 3: its record counts the sea's time and lives with the
// belly's, and the ending shows the run's totals with the records' sums beside them.
TEST_F(RecordsTest, TheEndingSetsTheRunsTotalsAgainstTheRecords) {
    auto& store = rt::SettingsStore::Instance();
    for (int level : {1, 2}) {
        store.SetInt("LevelCompleted_" + std::to_string(level), 1);
        store.SetInt("RunScore_" + std::to_string(level), 2500 * level);
        store.SetFloat("RunTime_" + std::to_string(level), 200);
        store.SetInt("RunLives_" + std::to_string(level), 1);
        game::LevelRecords::Submit(level, {.score = 2600 * level, .seconds = 150, .fish = 0, .livesLost = 0});
    }
    ASSERT_TRUE(scenetest::LoadRunning(driver, "1-3"));
    rt::FindFirst<game::PlayerController>()->LoseLife();
    driver.StepSeconds(2);
    const float seaClock = game::UIManager::Instance()->gameClock();
    rt::LoadScene("1-3-Fish Belly"); // as the big fish swallows the player
    ASSERT_TRUE(Reach("1-3-Fish Belly"));
    driver.StepSeconds(3);
    Complete(4, 1, 6000);

    const game::LevelRecord three = game::LevelRecords::Read(3);
    EXPECT_EQ(three.bestScore, 6000);
    EXPECT_EQ(three.fewestLivesLost, 2) << "one in the sea, one in the belly";
    EXPECT_GT(three.bestSeconds, seaClock + 3.5f) << "the sea's clock and the belly's";
    EXPECT_EQ(Notice(), "第三关首次完成！纪录已记下");
    EXPECT_EQ(Text("LevelCompleteScoreText"), std::to_string(2500 + 5000 + 6000));
    EXPECT_EQ(Text("LevelCompleteLivesText"), "4");
    EXPECT_EQ(Text("FinaleRecordScoreText"), std::to_string(2600 + 5200 + 6000));
    EXPECT_EQ(Text("FinaleRecordLivesText"), "2");
    const int recordSeconds = 300 + static_cast<int>(three.bestSeconds);
    EXPECT_EQ(Text("FinaleRecordTimeText"),
              rt::Format("{0:00}:{1:00}", recordSeconds / 60, recordSeconds % 60));
}

// The records panel opens from the level select and shows each level's records
// and stars; clearing the saved data clears them.
TEST_F(RecordsTest, TheRecordsPanelShowsTheStoredRecordsUntilTheDataIsCleared) {
    game::LevelRecords::Submit(1, {.score = 2530, .seconds = 168.4f, .fish = 0, .livesLost = 0});
    game::LevelRecords::Submit(2, {.score = 3510, .seconds = 171, .fish = 0, .livesLost = 2});
    ASSERT_TRUE(driver.Load("LevelSelect"));
    driver.StepSeconds(0.3f);
    EXPECT_FALSE(Find("RecordsPanel"));
    scenetest::Press(driver, "RecordsButton");
    ASSERT_TRUE(Find("RecordsPanel"));
    const struct {
        const char* scene;
        const char* score;
        const char* time;
        const char* lives;
        const char* par;
        int stars;
    } cards[] = {{"1-1", "2530", "02:48", "0", "02:50", 3},
                 {"1-2", "3510", "02:51", "2", "02:30", 1},
                 {"1-3", "—", "—", "—", "04:00", 0}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.scene);
        const std::string card = std::string("RecordCard_") + c.scene;
        EXPECT_EQ(Text(card + "ScoreText"), c.score);
        EXPECT_EQ(Text(card + "TimeText"), c.time);
        EXPECT_EQ(Text(card + "LivesText"), c.lives);
        EXPECT_EQ(Text(card + "ParText"), c.par);
        EXPECT_EQ(Find(card + "Stars")->GetComponent<game::StarRow>()->earned(), c.stars);
    }
    scenetest::Press(driver, "RecordsCloseButton");
    EXPECT_FALSE(Find("RecordsPanel"));

    scenetest::Press(driver, "ResetProgressButton");
    scenetest::Press(driver, "ResetConfirmButton");
    EXPECT_FALSE(rt::SettingsStore::Instance().HasKey("Record_BestScore_1"));
    scenetest::Press(driver, "RecordsButton");
    EXPECT_EQ(Text("RecordCard_1-1ScoreText"), "—");
    EXPECT_EQ(Find("RecordCard_1-1Stars")->GetComponent<game::StarRow>()->earned(), 0);
}

// Off (the default), the level buttons are as they always were; on, each carries its
// level's stars, and clearing the saved data takes the option, and so the stars, away.
TEST_F(RecordsTest, StarsOnTheLevelButtonsOnlyBehindTheOption) {
    game::LevelRecords::Submit(1, {.score = 2530, .seconds = 168.4f, .fish = 0, .livesLost = 0});
    rt::SettingsStore::Instance().SetInt("LevelCompleted_1", 1);
    struct Look {
        std::size_t children;
        rt::Vec2 labelSize, labelAt;
    };
    const auto look = [&](const std::string& scene) {
        rt::SceneObject* button = Find("LevelButton_" + scene);
        auto& label = rt::RectTransform::On(*button->FindChild("LevelButton_" + scene + "Label"));
        return Look{button->FindChild("LevelButton_" + scene + "Label")->childCount(), label.sizeDelta(),
                    label.anchoredPosition()};
    };
    ASSERT_TRUE(driver.Load("LevelSelect"));
    driver.StepSeconds(0.3f);
    for (const char* scene : {"1-1", "1-2", "1-3"}) {
        SCOPED_TRACE(scene);
        const Look off = look(scene);
        EXPECT_EQ(off.children, 0u) << "no stars";
        EXPECT_EQ(off.labelSize, rt::Vec2(780, 150)) << "the label over the whole button";
        EXPECT_EQ(off.labelAt, rt::Vec2(0, 2));
    }

    // Chosen as a player chooses it: the menu's settings, their second page.
    ASSERT_TRUE(driver.Load("Menu"));
    driver.StepSeconds(0.3f);
    scenetest::Press(driver, "SettingsButton");
    scenetest::Press(driver, "MoreOptionsButton");
    scenetest::Press(driver, "LevelStarsChoice1");
    EXPECT_TRUE(game::GameOptions::LevelStars());
    ASSERT_TRUE(driver.Load("LevelSelect"));
    driver.StepSeconds(0.3f);
    const struct {
        const char* scene;
        bool shown; // a locked level hides its stars with its label
        int stars;
    } buttons[] = {{"1-1", true, 3}, {"1-2", true, 0}, {"1-3", false, 0}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.scene);
        rt::SceneObject& stars =
            scenetest::FindAnywhere(driver, std::string("LevelButton_") + b.scene + "Stars");
        EXPECT_EQ(stars.activeInHierarchy(), b.shown);
        EXPECT_EQ(stars.GetComponent<game::StarRow>()->earned(), b.stars);
    }
    scenetest::Press(driver, "ResetProgressButton");
    scenetest::Press(driver, "ResetConfirmButton");
    EXPECT_FALSE(game::GameOptions::LevelStars());
    EXPECT_FALSE(scenetest::FindAnywhere(driver, "LevelButton_1-1Stars").activeInHierarchy());
}

} // namespace
