// The scene fades in real time: a fixed 1/50 s frame, the time scale read back.
#include "Script/SceneTransitionManager.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"

#include <gtest/gtest.h>

namespace {

using game::SceneTransitionManager;

// Fifty frames make one second, so every wait in these tests is a whole number of frames.
constexpr float kFrame = 0.02f;

// Each test starts with a HUD canvas holding a hidden text and a transition manager that has
// already run one frame, enough for it to build its overlay.
class SceneTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are reset before and after each test, because the enter fade reads
        // HasSeenTutorial and the first-run test depends on that flag being unset.
        rt::SettingsStore::Instance().CloseInMemory();
        auto& canvasObject = host.scene().CreateObject("HudCanvas");
        hudCanvas = &canvasObject.AddComponent<rt::Canvas>();
        text = &host.scene().CreateObject("TransitionText", &canvasObject).AddComponent<rt::TextLabel>();
        text->object().SetActive(false);
        transition = &host.scene().CreateObject("Systems").AddComponent<SceneTransitionManager>();
        transition->transitionText = text;
        Frames(1);
    }
    void TearDown() override { rt::SettingsStore::Instance().CloseInMemory(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            host.Frame(kFrame);
    }
    // Adding a half rounds to the nearest frame. 0.74 s is 37 frames, and a quotient a hair under
    // 37 would otherwise be cut to 36.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    float Mask() const { return transition->maskAlpha(); }
    bool TextShown() const { return text->object().activeSelf(); }

    rt::LogCapture log;
    rt::Host host;
    rt::Canvas* hudCanvas = nullptr;
    rt::TextLabel* text = nullptr;
    SceneTransitionManager* transition = nullptr;
};

TEST_F(SceneTransitionTest, BuildsAnInvisibleOverlayThatLetsTapsThrough) {
    rt::SceneObject* overlay = transition->object().FindChild("SceneTransitionCanvas");
    ASSERT_TRUE(overlay);
    auto* canvas = overlay->GetComponent<rt::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortOrder, 9999);
    EXPECT_EQ(overlay->GetComponent<rt::CanvasGroup>()->alpha, 0.0f);
    rt::SceneObject* mask = overlay->FindChild("Mask");
    ASSERT_TRUE(mask);
    // A mask that caught raycasts would swallow taps even while its group is fully transparent.
    EXPECT_FALSE(mask->GetComponent<rt::Image>()->raycastTarget);
    EXPECT_EQ(mask->GetComponent<rt::Image>()->color, rt::Color::Black());
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 过渡Canvas初始化完成"));
}

// The fade-out takes its real time and pauses the game, whatever the time scale was.
class FadeOutAtTimeScale : public SceneTransitionTest, public ::testing::WithParamInterface<float> {};

TEST_P(FadeOutAtTimeScale, RisesInRealTimeWithTheGamePausedThenCompletes) {
    // With a starting scale of 0, a fade driven by game time would never advance, so both
    // parameters reaching the same values shows that unscaled time is used.
    rt::Time::SetTimeScale(GetParam());
    int done = 0;
    transition->StartFadeOut([&] { ++done; });
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 渐隐开始，游戏暂停"));
    EXPECT_TRUE(TextShown());
    // Half covered after 0.74 s and finished by 1.54 s fits a fade of about 1.5 s. The counter
    // also shows that the action runs once, and not before the end.
    Seconds(0.74f);
    EXPECT_NEAR(Mask(), 0.5f, 0.03f);
    EXPECT_NEAR(text->color.a, Mask(), 1e-5f) << "the text rises with the mask";
    EXPECT_EQ(done, 0);
    Seconds(0.8f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Mask(), 1.0f);
    EXPECT_EQ(text->color.a, 1.0f);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "the next scene restores the time";
}

INSTANTIATE_TEST_SUITE_P(Scales, FadeOutAtTimeScale, ::testing::Values(1.0f, 0.0f));

TEST_F(SceneTransitionTest, ExitFadeKeepsTheTextHidden) {
    // The text is switched on first, so that finding it hidden afterwards proves the exit fade
    // hides it.
    text->object().SetActive(true);
    int done = 0;
    transition->StartExitTransition([&] { ++done; });
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 退场开始，游戏暂停"));
    EXPECT_FALSE(TextShown());
    Seconds(0.76f);
    EXPECT_NEAR(Mask(), 0.5f, 0.03f);
    Seconds(0.8f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Mask(), 1.0f);
    EXPECT_FALSE(TextShown());
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 退场完成"));
}

TEST_F(SceneTransitionTest, EnterFadePhasesThenTheTextFadesInGameTime) {
    // With the tutorial marked as seen, the fade gives the game its time back by itself; without
    // the flag it stays paused, as the first-run test shows.
    rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
    transition->StartEnterTransition();
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    EXPECT_EQ(Mask(), 1.0f) << "opaque at once";
    EXPECT_TRUE(TextShown());
    EXPECT_FLOAT_EQ(text->color.a, 0.1f);
    EXPECT_EQ(hudCanvas->sortOrder, 10000) << "the text's canvas draws above the mask";
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 开始渐显效果"));
    // 0.1 s hold, then 0.9 s of text rise to 0.7.
    Seconds(0.1f + 0.45f);
    // The text rises from 0.1 to 0.7, so half of the 0.9 s adds 0.3 and gives 0.4. The mask stays
    // opaque meanwhile.
    EXPECT_NEAR(text->color.a, 0.4f, 0.03f);
    EXPECT_EQ(Mask(), 1.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(text->color.a, 0.7f);
    // 0.6 s hold, then 0.8 s of mask clearing.
    Seconds(0.6f + 0.4f);
    EXPECT_NEAR(Mask(), 0.5f, 0.05f);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    Seconds(0.44f);
    // The phases add up to 0.1 + 0.9 + 0.6 + 0.8 = 2.4 s, and 2.49 s have run by now.
    EXPECT_EQ(Mask(), 0.0f);
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 黑场消失，游戏已恢复，文字继续显示"));
    // 0.6 s of game time for the text.
    Seconds(0.3f);
    // Half of the 0.6 s takes the text from 0.7 down to 0.35.
    EXPECT_NEAR(text->color.a, 0.35f, 0.05f);
    Seconds(0.34f);
    EXPECT_FALSE(TextShown());
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 渐显效果完成"));
}

TEST_F(SceneTransitionTest, FirstRunHoldKeepsTheGamePausedAndTheTextUp) {
    transition->StartFadeIn();
    // This is just past the 2.4 s of real-time phases, so the mask is gone while the text has not
    // begun to fade.
    Seconds(2.5f);
    EXPECT_EQ(Mask(), 0.0f);
    EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "waiting for the first-run tutorial";
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 黑场消失，游戏保持暂停等待教程，文字继续显示"));
    // The last text fade counts game time, so at scale 0 it makes no progress however long the
    // wait. Setting the scale to 1 below is what releases it.
    Seconds(5);
    EXPECT_FLOAT_EQ(text->color.a, 0.7f);
    EXPECT_TRUE(TextShown());
    rt::Time::SetTimeScale(1);
    Seconds(0.7f);
    EXPECT_FALSE(TextShown());
}

TEST_F(SceneTransitionTest, NegativeDurationAndSwitchedOff) {
    transition->SetFadeInDuration(-3);
    EXPECT_EQ(transition->fadeInDuration, 0.0f);
    int done = 0;
    // No frame runs before the check, so a zero duration must finish inside the call itself. It
    // also shows that the value set through SetFadeInDuration governs the fade-out.
    transition->StartFadeOut([&] { ++done; });
    EXPECT_EQ(done, 1) << "completes on its first step";
    EXPECT_EQ(Mask(), 1.0f);

    transition->SetEnableTransition(false);
    // A scale of 0.5 is neither the paused 0 nor the restored 1, so a write of either value would
    // be noticed.
    rt::Time::SetTimeScale(0.5f);
    transition->StartFadeOut([&] { ++done; });
    transition->StartExitTransition([&] { ++done; });
    EXPECT_EQ(done, 3) << "both run their action at once";
    transition->StartEnterTransition();
    Frames(3);
    EXPECT_EQ(rt::Time::timeScale(), 0.5f) << "the enter fade leaves the time alone";
    transition->StartFadeOut({}); // no action: nothing to run
}

TEST_F(SceneTransitionTest, ZeroTextTimeLeavesOnlyTheFixedWaits) {
    rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
    transition->textFadeOutDuration = 0;
    transition->StartEnterTransition();
    // One setting of zero removes the text rise, the mask clearing and the last text fade, leaving
    // the holds of 0.1 s and 0.6 s. The extra 0.06 s is three frames for passing from phase to
    // phase.
    Seconds(0.1f + 0.6f + 0.06f);
    EXPECT_EQ(Mask(), 0.0f);
    EXPECT_FALSE(TextShown()) << "hidden at once after the mask clears";
}

TEST_F(SceneTransitionTest, TextDestroyedWhileFadingEndsTheRoutineWithAWarning) {
    rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
    transition->StartEnterTransition();
    // At 2.5 s the mask has cleared and the text is inside its 0.6 s fade, so the routine is still
    // using the label when it is destroyed.
    Seconds(2.5f);
    rt::Destroy(text->object());
    Frames(2);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning, "SceneTransitionManager: 过渡文字已销毁，停止渐隐"));
    EXPECT_FALSE(log.Contains("SceneTransitionManager: 渐显效果完成"));
}

TEST_F(SceneTransitionTest, SceneLoadsEnterGameScenesAndOpenOthers) {
    // Each registered scene brings its own manager, which has to react to the load that created
    // it.
    auto withTransition = [](rt::Scene& scene) {
        scene.CreateObject("Systems").AddComponent<SceneTransitionManager>();
    };
    rt::SceneManager::Instance().Register("1-2", withTransition);
    rt::SceneManager::Instance().Register("LevelSelect", withTransition);
    rt::LoadScene("1-2");
    Frames(1);
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 检测到游戏场景 '1-2'，启动入场效果"));
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    // The manager is looked up again because the fixture's pointer refers to the one made in
    // SetUp, not to the one in the loaded scene.
    auto* fresh = rt::FindFirst<SceneTransitionManager>();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->maskAlpha(), 1.0f);

    // The load starts from the pause and the opaque mask left by scene 1-2, so the scale of 1
    // below shows that opening a non-game scene also resumes time.
    rt::LoadScene("LevelSelect");
    Frames(1);
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 检测到非游戏场景 'LevelSelect'，关闭黑场"));
    EXPECT_TRUE(log.Contains("SceneTransitionManager: 已强制关闭过渡效果"));
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_EQ(rt::FindFirst<SceneTransitionManager>()->maskAlpha(), 0.0f);
}

} // namespace
