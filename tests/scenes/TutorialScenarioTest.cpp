// A new player's first two runs of level "1-1", played headless with pointer and
// key input against one data folder: the first run pages through the first-run
// tutorial and meets its first event's tip once; the second run shows neither.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/EventManager.h"
#include "Script/Tutorial/TutorialManager.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

class TutorialScenario : public ::testing::Test {
protected:
    void SetUp() override {
        folder = scenetest::FreshFolder("tutorials");
        game::ControlSettings::Set(game::ControlMode::Pointer);
    }
    void TearDown() override {
        driver.reset();
        game::GameContent::Register();
        game::ControlSettings::Clear();
        scenetest::CloseDataFolder(folder);
    }

    // A run of the game: the store read from the folder, the level loaded, its
    // enter fade waited out.
    void Run() {
        driver.reset();
        rt::SettingsStore::Instance().Open(folder.string());
        game::GameContent::Register({.testMode = true}); // digit keys start events
        driver.emplace(rt::HeadlessOptions{.timeStep = 1.0f / 60.0f, .seed = 5});
        ASSERT_TRUE(scenetest::LoadPastFade(*driver, "1-1"));
    }
    bool Visible(const std::string& name) { return scenetest::Visible(*driver, name); }
    void Press(const std::string& name) { scenetest::Press(*driver, name); }
    void Tap(rt::Key key) { scenetest::Tap(*driver, key); }
    int MirrorTips() { return driver->log().Count("显示教程: 事件教程·镜子"); }

    fs::path folder;
    std::optional<rt::HeadlessDriver> driver;
};

TEST_F(TutorialScenario, FirstRunTeachesThenASecondRunGoesStraightToPlay) {
    Run();
    ASSERT_TRUE(Visible("FirstRunTutorial"));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the level waits for the tutorial";
    int pages = 1;
    EXPECT_TRUE(Visible("TutorialPage1"));
    while (Visible("TutorialNextButton")) {
        Press("TutorialNextButton");
        ++pages;
        EXPECT_TRUE(Visible("TutorialPage" + std::to_string(pages)));
    }
    EXPECT_EQ(pages, 4);
    EXPECT_TRUE(driver->log().Contains("UpdateTutorialStep: 3"));
    Press("TutorialPrevButton");
    EXPECT_TRUE(Visible("TutorialPage3"));
    Press("TutorialNextButton");
    Press("TutorialStartButton");
    EXPECT_FALSE(Visible("FirstRunTutorial"));
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);

    // The first mirror: its tip appears once, over the play.
    driver->StepSeconds(1);
    Tap(rt::Key::Alpha7);
    ASSERT_TRUE(driver->StepUntil([&] { return Visible("TutorialPanel"); }, 30));
    EXPECT_EQ(MirrorTips(), 1);
    auto* title = driver->scene().FindObject("TutorialPanelTitle")->GetComponent<rt::TextLabel>();
    EXPECT_EQ(title->text, "新事件：镜子");
    driver->StepSeconds(1); // read it; the fade-in is over
    Press("TutorialCloseButton");
    EXPECT_FALSE(Visible("TutorialPanel"));
    EXPECT_TRUE(driver->log().Contains("教程已关闭"));
    Tap(rt::Key::Alpha7); // the next mirror
    driver->StepSeconds(2);
    EXPECT_EQ(MirrorTips(), 1);

    // The same player starts the game again.
    Run();
    EXPECT_FALSE(Visible("FirstRunTutorial"));
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    Tap(rt::Key::Alpha7);
    driver->StepSeconds(2);
    EXPECT_EQ(MirrorTips(), 0);
    EXPECT_FALSE(Visible("TutorialPanel"));
    EXPECT_GE(game::TutorialManager::Instance()->EventFirstTriggerTime(game::GameEventType::Mirror), 0)
        << "the new run saw the mirror start, and knew it had been taught";
}

// The tutorial manager of the first level lives on, with its panel, in the next.
TEST_F(TutorialScenario, TheTipPanelSurvivesALevelRestart) {
    Run();
    while (Visible("TutorialNextButton"))
        Press("TutorialNextButton");
    Press("TutorialStartButton");
    auto* before = game::TutorialManager::Instance();
    ASSERT_TRUE(before);
    rt::Ref<rt::SceneObject> panel = before->tutorialPanel;
    driver->StepSeconds(0.5f);
    Tap(rt::Key::Escape);
    Press("PauseRestartButton");
    driver->StepSeconds(3);
    EXPECT_EQ(game::TutorialManager::Instance(), before);
    EXPECT_TRUE(panel);
    EXPECT_EQ(rt::FindAll<game::TutorialManager>().size(), 1u);
    EXPECT_FALSE(Visible("FirstRunTutorial")) << "finished once, it stays finished";
}

// Tips are about play: one still open when the player leaves for the level select
// closes, and none opens there, not even after the saved data has been cleared; the
// next level shows what is still due.
TEST_F(TutorialScenario, TipsStayInTheLevels) {
    Run();
    while (Visible("TutorialNextButton"))
        Press("TutorialNextButton");
    Press("TutorialStartButton");
    Tap(rt::Key::Alpha7);
    ASSERT_TRUE(driver->StepUntil([&] { return Visible("TutorialPanel"); }, 30));
    Tap(rt::Key::Escape);
    Press("PauseBackButton");
    ASSERT_TRUE(driver->StepUntil([&] { return rt::ActiveSceneName() == "LevelSelect"; }, 300));
    driver->Step(1);
    EXPECT_FALSE(game::TutorialManager::Instance()->IsTutorialActive());
    EXPECT_FALSE(Visible("TutorialPanel"));

    const int shown = driver->log().Count("显示教程: ");
    rt::SettingsStore::Instance().DeleteAll();
    driver->StepSeconds(2);
    EXPECT_EQ(driver->log().Count("显示教程: "), shown) << "no tip over the level select";

    rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
    ASSERT_TRUE(driver->Load("1-1"));
    EXPECT_TRUE(driver->StepUntil([&] { return Visible("TutorialPanel"); }, 300));
}

} // namespace
