/*
 * Presses scene-changing buttons while time is stopped and checks what happens to the pause, the
 * fade and the active scene. An empty or unknown target leaves everything as it was; a valid one
 * restores the time scale and then loads, either directly or through a fade that stops time again.
 * The last test covers the quit button.
 */
#include "Script/LevelControl/SimpleSceneButton.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/Button.h"
#include "Script/LevelControl/QuitGame.h"
#include "Script/SceneTransitionManager.h"

#include <gtest/gtest.h>

namespace {

using game::SimpleSceneButton;

class SimpleSceneButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The only loadable target here; MainScene stays unregistered for the missing-scene test.
        rt::SceneManager::Instance().Register("LevelSelect", [](rt::Scene& s) { s.CreateObject("Loaded"); });
    }
    rt::Button& MakeButton(const std::string& target) {
        auto& o = host.scene().CreateObject("Button");
        auto& control = o.AddComponent<rt::Button>();
        // The target is set before the first frame, and each test runs one frame before clicking
        // so that the components have started.
        o.AddComponent<SimpleSceneButton>().targetScene = target;
        return control;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            host.Frame(0.02f);
    }

    rt::LogCapture log;
    rt::Host host;
};

TEST_F(SimpleSceneButtonTest, AnEmptyTargetDoesNothingNotEvenUnpause) {
    rt::Button& button = MakeButton("");
    Frames(1);
    rt::Time::SetTimeScale(0);
    button.Click();
    Frames(1);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    // The starting scene has an empty name, so this means no load took place.
    EXPECT_EQ(rt::ActiveSceneName(), "");
}

TEST_F(SimpleSceneButtonTest, WithoutAFadeItUnpausesAndLoadsAtOnce) {
    rt::Button& button = MakeButton("LevelSelect");
    Frames(1);
    rt::Time::SetTimeScale(0);
    button.Click();
    // Time resumes within the click itself, while the scene changes only in the following frame.
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(rt::ActiveSceneName(), "LevelSelect");
}

TEST_F(SimpleSceneButtonTest, WithAFadeThePauseReturnsUntilTheFadeEnds) {
    rt::Button& button = MakeButton("LevelSelect");
    host.scene().CreateObject("Fades").AddComponent<game::SceneTransitionManager>();
    Frames(1);
    rt::Time::SetTimeScale(0);
    button.Click();
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the fade-out pauses again in the same frame";
    // Thirty frames of 0.02 make 0.6 and the fade is still going; eighty make 1.6 and the target
    // is active. The fade progresses although the time scale is 0.
    Frames(30);
    EXPECT_NE(rt::ActiveSceneName(), "LevelSelect");
    Frames(50);
    EXPECT_EQ(rt::ActiveSceneName(), "LevelSelect");
}

TEST_F(SimpleSceneButtonTest, AMissingSceneIsReportedAndNothingChanges) {
    rt::Button& button = MakeButton("MainScene");
    auto& fades = host.scene().CreateObject("Fades").AddComponent<game::SceneTransitionManager>();
    Frames(1);
    // Paused beforehand, so the final check shows that the scene's existence is tested before time
    // is resumed.
    rt::Time::SetTimeScale(0);
    button.Click();
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "Button: 目标场景 MainScene 不存在，留在当前场景"));
    Frames(5);
    EXPECT_EQ(fades.maskAlpha(), 0.0f);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
}

TEST_F(SimpleSceneButtonTest, QuitEndsTheApplication) {
    auto& o = host.scene().CreateObject("QuitButton");
    auto& control = o.AddComponent<rt::Button>();
    o.AddComponent<game::QuitGame>();
    Frames(1);
    // Checked before the click too, so the request is known to come from the button. Quitting only
    // raises a flag on the host, which lets the test carry on and read it.
    EXPECT_FALSE(host.quitRequested());
    control.Click();
    EXPECT_TRUE(host.quitRequested());
}

} // namespace
