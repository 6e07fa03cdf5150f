// The panel buttons of "1-1" pressed by name while another pointer is on the
// screen: their handlers rebuild the HUD (the hearts go at once) in the middle of
// the pointer dispatch, and the pointer handed out after the press must not meet
// the deleted pictures. The sanitizer build turns any such read into a failure.
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/GameManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Presses each panel button in the table twice, once with the mouse and once with a finger, which
// makes 7 x 2 = 14 cases. A case loads "1-1", has Open bring up the right panel, then releases the
// clicking pointer in the same frame in which a second pointer appears off the screen. It passes
// once the panel is gone or another scene is active.
enum class Panel { Pause, GameOver, Complete };

struct ButtonCase {
    Panel panel;
    const char* panelName;
    const char* button;
};

// GoogleTest finds this by argument type and prints the button's name in its messages instead of
// the struct's raw bytes.
void PrintTo(const ButtonCase& k, std::ostream* out) { *out << k.button; }

const ButtonCase kButtons[] = {
    {Panel::Pause, "PausePanel", "PauseRestartButton"},
    {Panel::Pause, "PausePanel", "PauseBackButton"},
    {Panel::GameOver, "GameOverPanel", "RestartButton"},
    {Panel::GameOver, "GameOverPanel", "BackButton"},
    {Panel::Complete, "LevelCompletePanel", "NextLevelButton"},
    {Panel::Complete, "LevelCompletePanel", "CompleteRestartButton"},
    {Panel::Complete, "LevelCompletePanel", "CompleteBackButton"},
};

class PanelButtonPressTest : public ::testing::TestWithParam<std::tuple<ButtonCase, bool>> {
protected:
    void SetUp() override {
        folder = scenetest::OpenPlayer("panelbuttons");
        scenetest::SeeFirstRunTutorial();
    }
    void TearDown() override {
        // Input state is shared between tests, and a failed assertion can leave the body with a
        // pointer still down.
        rt::Input::Reset();
        scenetest::ClosePlayer(folder);
    }
    bool Visible(const std::string& name) { return scenetest::Visible(driver, name); }
    // Game over and completion are called directly, without playing up to them, and one frame is
    // stepped before the panel is checked.
    void Open(Panel panel) {
        switch (panel) {
        case Panel::Pause:
            scenetest::Tap(driver, rt::Key::Escape);
            break;
        case Panel::GameOver:
            rt::FindFirst<game::GameManager>()->GameOver();
            driver.Step(1);
            break;
        case Panel::Complete:
            rt::FindFirst<game::LevelCompletionManager>()->CompleteLevel();
            driver.Step(1);
            break;
        }
    }

    fs::path folder;
    rt::HeadlessDriver driver{{.timeStep = 1.0f / 60.0f, .seed = 5}};
};

TEST_P(PanelButtonPressTest, PressWhileAnotherPointerMissesEveryElement) {
    const auto& [k, mouseClicks] = GetParam();
    ASSERT_TRUE(driver.Load("1-1"));
    // Waits out the enter fade.
    driver.StepSeconds(3);
    Open(k.panel);
    ASSERT_TRUE(Visible(k.panelName));
    rt::SceneObject* button = driver.scene().FindObject(k.button);
    ASSERT_TRUE(button && button->activeInHierarchy()) << k.button;
    auto corners = button->GetComponent<rt::RectTransform>()->ScreenCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 40) and (300,
    // 100) give (200, 70).
    const rt::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const rt::Vec2 offScreen{-40, -40};

    // The clicking pointer comes first in the input, the other one after it.
    const int clicker = mouseClicks ? rt::Input::kMouse : 1;
    // The roles swap: the mouse clicks while finger 2 is the bystander, or finger 1 clicks while
    // the mouse is.
    const int other = mouseClicks ? 2 : rt::Input::kMouse;
    rt::Input::PressPointer(clicker, centre);
    driver.Step(1);
    rt::Input::ReleasePointer(clicker);
    // The mouse exists without a press, so moving it is enough; a finger has to touch to be a
    // pointer at all. Both this and the release above come before the next step, so one frame
    // handles them together.
    if (other == rt::Input::kMouse)
        rt::Input::MovePointer(other, offScreen);
    else
        rt::Input::PressPointer(other, offScreen);
    driver.Step(1);
    rt::Input::ReleasePointer(other);
    driver.Step(1);

    // Some buttons close the panel within the level and others leave the scene, so either outcome
    // counts.
    EXPECT_TRUE(
        driver.StepUntil([&] { return !Visible(k.panelName) || rt::ActiveSceneName() != "1-1"; }, 300))
        << k.button << " did nothing";
}

// The suffix keeps the two runs of a button apart, as in "BackButton_Mouse" and
// "BackButton_Finger"; test names must be unique.
std::string CaseName(const ::testing::TestParamInfo<PanelButtonPressTest::ParamType>& info) {
    const auto& [k, mouseClicks] = info.param;
    return std::string(k.button) + (mouseClicks ? "_Mouse" : "_Finger");
}

INSTANTIATE_TEST_SUITE_P(Buttons, PanelButtonPressTest,
                         ::testing::Combine(::testing::ValuesIn(kButtons), ::testing::Bool()), CaseName);

} // namespace
