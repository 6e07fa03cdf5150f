// A pad working the UI: the D-pad moves the focus to the nearest control that
// way, A presses it, left and right step a slider, B presses the way back, and a modal hides what lies
// under it; the focus frame follows the focused control and shows only with a pad.
#include "UITestKit.h"

#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/PadNavigator.h"
#include "Runtime/UI/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rt::GamepadButton;

// Three buttons in a column and a slider on an 800 x 600 screen, the frame on a
// canvas above.
class PadNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Screen::SetSize(800, 600);
        canvas = &uitest::MakeCanvas(host.scene(), "Canvas");
        for (int i = 0; i < 3; ++i) {
            auto& image = uitest::MakeImage(canvas->object(), "Button" + std::to_string(i),
                                            uitest::Square({0, 150.0f - 100.0f * static_cast<float>(i)}, 80));
            auto& button = image.object().AddComponent<rt::Button>();
            button.onClick.Connect([this, i] { clicks.push_back(i); });
        }
        auto& track = uitest::MakeImage(canvas->object(), "Slider", uitest::Square({250, -150}, 80));
        slider = &track.object().AddComponent<rt::Slider>();
        slider->SetValueWithoutNotify(0.5f);
        auto& top = uitest::MakeCanvas(host.scene(), "Top", 10);
        auto& frame = uitest::MakeImage(top.object(), "Frame", uitest::Square({0, 0}, 10));
        frame.raycastTarget = false;
        navigator = &top.object().AddComponent<rt::PadNavigator>();
        navigator->highlight = &frame.rectTransform();
        navigator->highlightMargin = 0;
        rt::Gamepad::Connect(1, "Pad");
        Frame();
    }
    void TearDown() override { rt::Gamepad::Reset(); }
    void Frame() { host.Frame(0.02f); }
    void Press(GamepadButton b) {
        rt::Gamepad::PressButton(1, b);
        Frame();
        rt::Gamepad::ReleaseButton(1, b);
        Frame();
    }
    std::string Focused() const { return navigator->focused() ? navigator->focused()->name() : "none"; }

    rt::Host host;
    rt::Canvas* canvas = nullptr;
    rt::Slider* slider = nullptr;
    rt::PadNavigator* navigator = nullptr;
    std::vector<int> clicks;
};

TEST_F(PadNavigatorTest, TheDPadMovesTheFocusAndAPressesIt) {
    EXPECT_EQ(Focused(), "Button0") << "the first button built first";
    Press(GamepadButton::DPadDown);
    EXPECT_EQ(Focused(), "Button1");
    Press(GamepadButton::DPadUp);
    Press(GamepadButton::DPadUp); // nothing above the top: it stays
    EXPECT_EQ(Focused(), "Button0");
    Press(GamepadButton::DPadDown);
    Press(GamepadButton::DPadDown);
    Press(GamepadButton::A);
    EXPECT_EQ(clicks, (std::vector<int>{2}));
    Press(GamepadButton::DPadRight);
    EXPECT_EQ(Focused(), "Slider");
    Press(GamepadButton::DPadRight);
    EXPECT_NEAR(slider->value(), 0.55f, 1e-5f);
    Press(GamepadButton::DPadLeft);
    Press(GamepadButton::DPadLeft);
    EXPECT_NEAR(slider->value(), 0.45f, 1e-5f) << "left and right step a slider, not the focus";
    // The frame lies over the focused control, in screen pixels.
    auto corners = navigator->highlight->ScreenCorners();
    EXPECT_NEAR(corners[0].x, 610, 0.5f);
    EXPECT_NEAR(corners[2].y, 190, 0.5f);
}

TEST_F(PadNavigatorTest, AModalHidesWhatLiesUnderItAndThePadsAbsenceHidesTheFrame) {
    auto& dim = uitest::MakeImage(canvas->object(), "Dim", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}});
    auto& ok = uitest::MakeImage(dim.object(), "Ok", uitest::Square({0, -250}, 60));
    ok.object().AddComponent<rt::Button>().onClick.Connect([this] { clicks.push_back(9); });
    Frame();
    Frame();
    EXPECT_EQ(navigator->Reachable().size(), 1u);
    EXPECT_EQ(Focused(), "Ok");
    Press(GamepadButton::A);
    EXPECT_EQ(clicks, (std::vector<int>{9}));
    // B presses the first way back that can be reached: the covered one cannot.
    navigator->backButtons = {"Button1", "Ok"};
    Press(GamepadButton::B);
    EXPECT_EQ(clicks, (std::vector<int>{9, 9}));
    rt::Gamepad::Disconnect(1);
    Frame();
    EXPECT_FALSE(navigator->highlight->object().activeSelf());
}

TEST_F(PadNavigatorTest, OnlyWhileTimeStoppedLeavesThePadToTheGame) {
    navigator->onlyWhileTimeStopped = true;
    Press(GamepadButton::A);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(navigator->highlight->object().activeSelf());
}

} // namespace
