/*
 * Checks the paged first-run tutorial: when it opens, which buttons and progress each page shows,
 * and how Start ends it. Build registers a scene with the wanted number of pages, loads it and
 * stops the game clock, after which the tests click buttons and read the active flags and the
 * slider. The stored value HasSeenTutorial decides whether the pages open, so it has to be set
 * before Build is called. Pressing Start writes that value, hides the pages and sets the time
 * scale back to 1.
 */
#include "Script/Tutorial/TutorialSystem.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Slider.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A paged tutorial of n pages with its three buttons and a progress bar, held at
// time scale 0 as a level holds it on a first run.
class TutorialSystemTest : public ::testing::Test {
protected:
    void SetUp() override { rt::SettingsStore::Instance().CloseInMemory(); }
    // Ends the scene first and then restores the time scale, which Build leaves at 0 for whatever
    // test comes next.
    void TearDown() override {
        driver.reset();
        rt::Time::SetTimeScale(1);
        rt::SettingsStore::Instance().CloseInMemory();
    }

    // Can be called several times in one test, each time with a new driver; registering again
    // under the same name makes the next load use the new page count.
    void Build(int pages) {
        rt::SceneManager::Instance().Register("T-pages", [this, pages](rt::Scene& s) {
            auto& holder = s.CreateObject("Holder");
            auto& system = holder.AddComponent<game::TutorialSystem>();
            auto& ui = s.CreateObject("TutorialUI", &holder);
            for (int i = 0; i < pages; ++i)
                system.tutorialSteps.emplace_back(&s.CreateObject("Page" + std::to_string(i), &ui));
            auto button = [&](const char* name) -> rt::SceneObject& {
                auto& o = s.CreateObject(name, &ui);
                o.AddComponent<rt::Button>();
                return o;
            };
            system.prevButton = &button("Prev");
            system.nextButton = &button("Next");
            system.startButton = &button("Start");
            system.progressSlider = &s.CreateObject("Progress", &ui).AddComponent<rt::Slider>();
            // The pages start hidden, so a test that finds them active knows that the system
            // opened them.
            ui.SetActive(false);
            system.tutorialUI = &ui;
        });
        driver.emplace();
        driver->Load("T-pages");
        // Set before the first frame, so the system has to start and react to clicks while game
        // time stands still.
        rt::Time::SetTimeScale(0);
        driver->Step(1);
    }
    // Must reach inactive objects too, since the tests ask about hidden pages and buttons.
    rt::SceneObject& Find(const std::string& name) { return scenetest::FindAnywhere(*driver, name); }
    bool Active(const std::string& name) { return Find(name).activeSelf(); }
    // Runs one frame after the click so that its effect is in place when the test looks.
    void Click(const std::string& name) {
        Find(name).GetComponent<rt::Button>()->Click();
        driver->Step(1);
    }
    float Progress() { return Find("Progress").GetComponent<rt::Slider>()->value(); }
    // Gives the index of the active page, or -1 if there is none, and reports a failure when a
    // second one is active.
    int Page(int pages) {
        int shown = -1;
        for (int i = 0; i < pages; ++i)
            if (Active("Page" + std::to_string(i))) {
                EXPECT_EQ(shown, -1) << "one page at a time";
                shown = i;
            }
        return shown;
    }

    std::optional<rt::HeadlessDriver> driver;
};

// Compares with exactly 1: a missing value, 0 and 2 all open the pages.
TEST_F(TutorialSystemTest, OnlyTheStoredValueOneCountsAsSeen) {
    struct Row {
        std::optional<int> stored;
        bool opens;
    } rows[] = {{std::nullopt, true}, {0, true}, {2, true}, {1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored ? std::to_string(*row.stored) : "missing");
        rt::SettingsStore::Instance().CloseInMemory();
        if (row.stored)
            rt::SettingsStore::Instance().SetInt("HasSeenTutorial", *row.stored);
        Build(3);
        EXPECT_EQ(Active("TutorialUI"), row.opens);
        if (row.opens) {
            EXPECT_EQ(Page(3), 0);
        }
        // Ends this scene before the next row clears the store and builds another.
        driver.reset();
    }
}

TEST_F(TutorialSystemTest, ThreePagesShowTheRightButtonsAndProgress) {
    Build(3);
    struct Step {
        int page;
        bool prev, next, start;
        // Progress is the page index divided by the last index, so with three pages it is 0/2, 1/2
        // and 2/2.
        float progress;
    } steps[] = {{0, false, true, false, 0}, {1, true, true, false, 0.5f}, {2, true, false, true, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        EXPECT_EQ(Page(3), s.page);
        EXPECT_EQ(Active("Prev"), s.prev);
        EXPECT_EQ(Active("Next"), s.next);
        EXPECT_EQ(Active("Start"), s.start);
        EXPECT_FLOAT_EQ(Progress(), s.progress);
        // The last row has no Next button, so the loop ends on page 2, where the checks below go
        // on.
        if (s.next)
            Click("Next");
    }
    EXPECT_TRUE(driver->log().Contains("UpdateTutorialStep: 2"));
    // The handlers refuse to leave the range (called from code as a stray tap would).
    Find("Next").SetActive(true);
    Click("Next");
    EXPECT_EQ(Page(3), 2);
    // Two clicks lead from page 2 back to page 0. Prev is hidden there, so it is made active again
    // for the third click, which must change nothing.
    Click("Prev");
    Click("Prev");
    Find("Prev").SetActive(true);
    Click("Prev");
    EXPECT_EQ(Page(3), 0);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "paging does not start the game";
}

TEST_F(TutorialSystemTest, StartStoresTheFlagAndLetsTheGameRun) {
    // A real folder, named by process id, because this test is about what reaches the disk.
    const fs::path folder = fs::temp_directory_path() / ("fishgame-pages-" + std::to_string(getpid()));
    fs::remove_all(folder);
    rt::SettingsStore::Instance().Open(folder.string());
    Build(2);
    Click("Next");
    // Start is offered on the last page only, which is why the test pages forward first.
    Click("Start");
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Active("TutorialUI"));
    rt::SettingsStore::Instance().Open(folder.string()); // read back from disk
    EXPECT_EQ(rt::SettingsStore::Instance().GetInt("HasSeenTutorial"), 1);
    rt::SettingsStore::Instance().CloseInMemory();
    fs::remove_all(folder);
}

// One page would divide by zero for its progress, and no pages at all would show
// no button to leave by.
TEST_F(TutorialSystemTest, OneOrNoPagesStillReachStart) {
    // With one page the last index is 0, and dividing by it would give NaN. Both counts must
    // instead give a full progress of 1 and a Start button that works.
    for (int pages : {1, 0}) {
        SCOPED_TRACE(pages);
        Build(pages);
        EXPECT_FALSE(Active("Prev"));
        EXPECT_FALSE(Active("Next"));
        EXPECT_TRUE(Active("Start"));
        EXPECT_FALSE(std::isnan(Progress()));
        EXPECT_FLOAT_EQ(Progress(), 1);
        Click("Start");
        EXPECT_EQ(rt::Time::timeScale(), 1.0f);
        driver.reset();
        rt::SettingsStore::Instance().CloseInMemory();
    }
}

} // namespace
