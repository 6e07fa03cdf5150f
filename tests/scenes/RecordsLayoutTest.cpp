// The records on the screens the game is played on, phones held sideways and upright
// and desktop windows: the level select's records panel and its level buttons with
// their stars, and the completion panels announcing new records, the ending's with
// the run against the records. Texts read well and fit, buttons take a finger, and
// nothing overlaps. Set FISH_LOOK_SHOTS to a folder to also write a screenshot of each.
#include "Content/GameOptions.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/LevelControl/LevelRecords.h"
#include "Script/ScoreManager.h"

#include "scenes/LayoutChecks.h"
#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using layouttest::Box;
using layouttest::ScreenBox;

// A screen size in pixels, the parameter each test runs with: it sizes the driver's screen, bounds
// the panel checks and names the screenshots.
struct Screen {
    int w, h;
};

// Each case gets its own driver at the parameter's size, over records and run figures seeded in
// the settings store. The tests load a scene, bring up a panel and hand its object names to the
// layout checks; the helpers below hold what the two completion tests share.
class RecordsLayout : public ::testing::TestWithParam<Screen> {
protected:
    // The order matters: the store goes in memory first, so that nothing written afterwards
    // reaches the disk, and the driver comes last, once every option and record is in place.
    void SetUp() override {
        scenetest::InMemoryTutorialSeen();
        game::ControlSettings::Set(game::ControlMode::Joystick); // the touch controls shown
        game::GameContent::Register();
        game::GameOptions::SetLevelStars(true);
        auto& store = rt::SettingsStore::Instance();
        // Earlier completions the ones below beat at every figure, and a run's first two levels.
        const game::RunFigures earlier[] = {{.score = 2510, .seconds = 240, .fish = 80, .livesLost = 1},
                                            {.score = 3520, .seconds = 170, .fish = 95, .livesLost = 2},
                                            {.score = 6010, .seconds = 300, .fish = 0, .livesLost = 2}};
        // Levels count from 1 and the array from 0. Level 1 gets the record 2510 in 240 s, and the
        // run figures 2550 in 252 s, so the two sets differ in score, time and fish.
        for (int level : {1, 2, 3}) {
            const std::string n = std::to_string(level);
            const game::RunFigures& run = earlier[level - 1];
            store.SetInt("LevelCompleted_" + n, 1);
            game::LevelRecords::Submit(level, run);
            store.SetInt("RunScore_" + n, run.score + 40);
            store.SetFloat("RunTime_" + n, run.seconds + 12);
            store.SetInt("RunFish_" + n, run.fish + 9);
            store.SetInt("RunLives_" + n, run.livesLost);
        }
        // Rendering is switched on only when screenshots are wanted; the layout checks work from
        // the objects' boxes.
        driver.emplace(rt::HeadlessOptions{
            .screenWidth = GetParam().w, .screenHeight = GetParam().h, .render = Shots() != nullptr});
    }
    // The driver is destroyed before the control settings and the store it was running with are
    // cleared.
    void TearDown() override {
        driver.reset();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
    // Null when the variable is unset, which turns off both the rendering and the screenshots.
    static const char* Shots() { return std::getenv("FISH_LOOK_SHOTS"); }
    // The size in the file name, as in "records-1280x720.png", keeps the screens from overwriting
    // each other's pictures.
    void Shot(const std::string& what) {
        if (Shots())
            driver->SaveScreenshot(std::string(Shots()) + "/" + what + "-" + std::to_string(GetParam().w) +
                                   "x" + std::to_string(GetParam().h) + ".png");
    }
    // Finds hidden objects too, so finding one does not prove it is on show; the tests check
    // activeInHierarchy for that.
    rt::SceneObject& Find(const std::string& name) { return scenetest::FindAnywhere(*driver, name); }
    // The pointers refer to objects of the loaded scene, so use them before another scene is
    // loaded.
    std::vector<rt::SceneObject*> Named(const std::vector<std::string>& names) {
        std::vector<rt::SceneObject*> parts;
        for (const std::string& name : names)
            parts.push_back(&Find(name));
        return parts;
    }
    // Expects the completion panel to be up already. The caller names only the figures its panel
    // has, since the ending shows more than a level does; the title and the notice are common to
    // both and join the list here, to be kept apart and inside the box like the rest.
    void CheckCompletionPanel(const std::vector<std::string>& figures) {
        rt::SceneObject& box = Find("LevelCompleteBackdropBox");
        EXPECT_TRUE(ScreenBox(box).Inside(GetParam().w, GetParam().h));
        EXPECT_TRUE(Find("RecordNoticeText").activeInHierarchy());
        layouttest::CheckTextsAndButtons(box, Find("LevelCompletePanel"), GetParam().w, GetParam().h);
        std::vector<std::string> parts = figures;
        parts.insert(parts.end(), {"LevelCompleteBackdropTitle", "RecordNoticeText"});
        layouttest::CheckApart(Named(parts));
        for (const std::string& part : parts)
            EXPECT_TRUE(ScreenBox(Find(part)).Inside(ScreenBox(box))) << part;
    }
    // A few seconds in, the level's title gone, and better than before at everything.
    void CompleteAt(int score) {
        // Needs a running level. The score is set after the wait and right before completing, so
        // no frame of play comes between to change it.
        driver->StepSeconds(4);
        game::ScoreManager::Instance()->currentScore = score;
        rt::FindFirst<game::LevelCompletionManager>()->CompleteLevel();
        driver->Step(2);
    }
    // Optional so that SetUp can build it after the store is seeded, with the parameter's size.
    std::optional<rt::HeadlessDriver> driver;
};

TEST_P(RecordsLayout, TheRecordsPanelAndTheStarredButtonsKeepApart) {
    ASSERT_TRUE(driver->Load("LevelSelect"));
    driver->StepSeconds(0.5f);
    Shot("level-stars");
    const int w = GetParam().w, h = GetParam().h;
    // On the first screen the whole canvas is checked; once the records panel is open, the same
    // check is confined to its box.
    layouttest::CheckTextsAndButtons(Find("Canvas"), Find("Canvas"), w, h);
    for (const char* scene : {"1-1", "1-2", "1-3"}) {
        SCOPED_TRACE(scene);
        const std::string button = std::string("LevelButton_") + scene;
        const Box stars = ScreenBox(Find(button + "Stars"));
        EXPECT_TRUE(stars.Inside(ScreenBox(Find(button)))) << "within the button";
        EXPECT_FALSE(stars.Overlaps(ScreenBox(Find(button + "Label")))) << "clear of the title";
    }
    // The column holding the level buttons is compared as one box with the controls around it.
    layouttest::CheckApart(Named(
        {"RecordsButton", "ResetProgressButton", "BackToMenuButton", "ForgivingToggle", "LevelColumn"}));

    scenetest::Press(*driver, "RecordsButton");
    ASSERT_TRUE(Find("RecordsPanel").activeInHierarchy());
    Shot("records");
    rt::SceneObject& box = Find("RecordsPanelBox");
    EXPECT_TRUE(ScreenBox(box).Inside(w, h));
    layouttest::CheckTextsAndButtons(box, box, w, h);
    // Two levels of checks follow: the parts of each card against each other and their card, then
    // the three cards with the title, legend and close button, six boxes in all, against each
    // other and the panel.
    std::vector<std::string> rows = {"RecordsPanelTitle", "RecordsLegend", "RecordsCloseButton"};
    for (const char* scene : {"1-1", "1-2", "1-3"}) {
        SCOPED_TRACE(scene);
        const std::string card = std::string("RecordCard_") + scene;
        rows.push_back(card);
        std::vector<std::string> parts = {card + "Title", card + "Stars"};
        // Names are put together from card, figure and kind, as in "RecordCard_1-1ScoreCaption";
        // with the title and stars that makes ten parts a card.
        for (const char* figure : {"Score", "Time", "Par", "Lives"}) {
            parts.push_back(card + figure + "Caption");
            parts.push_back(card + figure + "Text");
        }
        layouttest::CheckApart(Named(parts));
        for (const std::string& part : parts)
            EXPECT_TRUE(ScreenBox(Find(part)).Inside(ScreenBox(Find(card)))) << part;
    }
    layouttest::CheckApart(Named(rows));
    for (const std::string& row : rows)
        EXPECT_TRUE(ScreenBox(Find(row)).Inside(ScreenBox(box))) << row;
}

TEST_P(RecordsLayout, ALevelsCompletionPanelAnnouncesItsRecords) {
    // An assertion rather than an expectation, because CompleteAt uses the level's objects without
    // checking that they exist.
    ASSERT_TRUE(scenetest::LoadRunning(*driver, "1-1"));
    // 2600 beats the seeded 2510, a few seconds beat 240, and no life lost beats one, so the
    // notice has all three records to fit in.
    CompleteAt(2600);
    EXPECT_EQ(Find("RecordNoticeText").GetComponent<rt::TextLabel>()->text,
              "新纪录！最高分、最快用时、最少失命");
    Shot("complete-record");
    CheckCompletionPanel({"LevelCompleteScoreCaption", "LevelCompleteScoreText", "LevelCompleteTimeCaption",
                          "LevelCompleteTimeText", "LevelCompleteFishCaption", "LevelCompleteFishText"});
}

TEST_P(RecordsLayout, TheEndingSetsTheRunAgainstTheRecords) {
    ASSERT_TRUE(scenetest::LoadRunning(*driver, "1-3-Fish Belly"));
    // The third level's seeded record is 6010 in 300 s with two lives lost, and this beats it on
    // all three counts. The belly is loaded directly, so no time or lives from the sea are played
    // first.
    CompleteAt(6050);
    EXPECT_EQ(Find("RecordNoticeText").GetComponent<rt::TextLabel>()->text,
              "第三关新纪录！最高分、最快用时、最少失命");
    Shot("finale-record");
    std::vector<std::string> figures = {"FinaleLine", "FinaleRunCaption", "FinaleRecordCaption"};
    for (const char* figure : {"Score", "Time", "Fish", "Lives"}) {
        figures.push_back(std::string("LevelComplete") + figure + "Caption");
        figures.push_back(std::string("LevelComplete") + figure + "Text");
        // Fish has a figure for the run but none in the record column. The conversion to
        // std::string makes this compare the text and not two pointers.
        if (std::string(figure) != "Fish")
            figures.push_back(std::string("FinaleRecord") + figure + "Text");
    }
    CheckCompletionPanel(figures);
}

// Two screens held sideways and two upright; with three tests that makes twelve cases.
INSTANTIATE_TEST_SUITE_P(Screens, RecordsLayout,
                         ::testing::Values(Screen{2400, 1080}, Screen{1280, 720}, Screen{720, 1280},
                                           Screen{480, 854}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence a
                             // plain "x", as in "480x854".
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

} // namespace
