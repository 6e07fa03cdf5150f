/*
 * Checks the interactive widgets (button, slider and joystick) by feeding them simulated pointers
 * and by calling their setters directly. Each frame passes the pending input to the widget under
 * the pointer, which updates its value, moves or tints its graphics and calls its listeners. The
 * expected numbers follow from the geometry on an unscaled 800 by 600 canvas, where offsets from
 * the centre are pixels from (400, 300).
 */
#include "UITestKit.h"

#include "Runtime/Input/Screen.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Joystick.h"
#include "Runtime/UI/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using rt::Vec2;

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Screen::SetSize(800, 600);
        canvas = &uitest::MakeCanvas(host.scene(), "Canvas");
    }
    void Frame() { host.Frame(0.02f); }

    rt::Host host;
    rt::Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ButtonClicksOnlyWhenInteractableAndTintsItsImage) {
    auto& img = uitest::MakeImage(canvas->object(), "Button", uitest::Square({0, 0}, 100));
    auto& button = img.object().AddComponent<rt::Button>();
    int clicks = 0;
    button.onClick.Connect([&] { ++clicks; });

    rt::Input::PressPointer(rt::Input::kMouse, {400, 300});
    Frame();
    EXPECT_EQ(button.state(), rt::ButtonState::Pressed);
    EXPECT_EQ(img.tint(), button.tints.pressed);
    rt::Input::ReleasePointer(rt::Input::kMouse);
    Frame();
    EXPECT_EQ(clicks, 1);
    // Highlighted and not normal, because the mouse still rests on the button after the release.
    EXPECT_EQ(button.state(), rt::ButtonState::Highlighted);

    // A tap that presses and releases within one frame is a click too.
    rt::Input::PressPointer(rt::Input::kMouse, {400, 300});
    // No frame runs in between, so both ends of the tap arrive together and neither may be lost.
    rt::Input::ReleasePointer(rt::Input::kMouse);
    Frame();
    EXPECT_EQ(clicks, 2);

    button.interactable = false;
    uitest::Tap(host, {400, 300});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(img.tint(), button.tints.disabled);
    button.Click();
    EXPECT_EQ(clicks, 2) << "a click from code obeys interactable too";

    // The button's own flag is on again, so the disabled state below can come only from the group
    // on its parent canvas.
    button.interactable = true;
    canvas->object().AddComponent<rt::CanvasGroup>().interactable = false;
    uitest::Tap(host, {400, 300});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button.state(), rt::ButtonState::Disabled);
}

TEST_F(WidgetTest, SliderFollowsTheDragAndNotifiesOnChangesOnly) {
    // A 200-unit track centred on the screen: x 300 … 500.
    auto& track = uitest::MakeImage(canvas->object(), "Slider",
                                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 20}, {}});
    auto& slider = track.object().AddComponent<rt::Slider>();
    // Fill and handle start at the track's left edge with its full height; from there the slider
    // places them according to its value.
    auto& fill = uitest::MakeImage(track.object(), "Fill", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {}});
    auto& handle = uitest::MakeImage(track.object(), "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {20, 0}, {}});
    slider.fillRect = fill.rectTransform();
    slider.handleRect = handle.rectTransform();
    // The value is the share of the track times 10: x 350 gives 50 / 200 * 10 = 2.5, and x 450
    // gives 7.5.
    slider.maxValue = 10;
    std::vector<float> heard;
    slider.onValueChanged.Connect([&](float v) { heard.push_back(v); });

    rt::Input::PressPointer(rt::Input::kMouse, {350, 300});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    rt::Input::MovePointer(rt::Input::kMouse, {450, 290});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    rt::Input::MovePointer(rt::Input::kMouse, {900, 300}); // past the end
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 10);
    rt::Input::MovePointer(rt::Input::kMouse, {910, 300}); // still past: no change, no call
    Frame();
    rt::Input::ReleasePointer(rt::Input::kMouse);
    Frame();
    // Four pointer positions but three calls, since the last move left the value at 10; the
    // release adds none either.
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10}));
    // Corner 2 is on the right side and corner 0 on the left: the full fill ends at 500, and the
    // 20-wide handle centred there begins at 490.
    EXPECT_NEAR(fill.rectTransform().ScreenCorners()[2].x, 500, 1e-3f);
    EXPECT_NEAR(handle.rectTransform().ScreenCorners()[0].x, 490, 1e-3f) << "handle centred on the end";

    slider.wholeNumbers = true;
    // Rounds to 3 and is the fourth value heard.
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3);
    slider.SetValue(3.2f);
    EXPECT_EQ(heard.size(), 4u) << "3.2 rounds to the value it already has";
    // No SetValue follows, so reading the value must already respect the new limit.
    slider.maxValue = 2;
    EXPECT_FLOAT_EQ(slider.value(), 2) << "a narrowed range clamps the value";
}

TEST_F(WidgetTest, ASliderTakesNoValueOutsideItsRange) {
    auto& slider = host.scene().CreateObject("Slider", &canvas->object()).AddComponent<rt::Slider>();
    std::vector<float> heard;
    slider.onValueChanged.Connect([&](float v) { heard.push_back(v); });
    struct Case {
        float min, max, set, expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Infinity ends at the nearer limit, while NaN, which compares with nothing, gives the lower
    // limit. When min is above max the two trade places: with 4 and -1, setting 9 gives 4 and -5
    // gives -1.
    const Case cases[] = {
        {0, 1, 1.5f, 1},      {0, 1, -0.3f, 0}, {0, 1, inf, 1}, {0, 1, std::nanf(""), 0},
        {0, 1, 0.25f, 0.25f}, {-2, 3, 7, 3},    {4, -1, 9, 4},  {4, -1, -5, -1}, // a reversed range
    };
    for (const Case& c : cases) {
        slider.minValue = c.min;
        slider.maxValue = c.max;
        // 0.5 lies inside each of the ranges and equals none of the expected results, so the
        // SetValue below is a real change and must be heard exactly once.
        slider.SetValueWithoutNotify(0.5f);
        // Calls made while the range was being set up are not what the case counts.
        heard.clear();
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.set << " in " << c.min << " .. " << c.max;
        ASSERT_EQ(heard.size(), 1u) << c.set;
        EXPECT_FLOAT_EQ(heard[0], c.expected) << "listeners hear the value kept";
        slider.SetValueWithoutNotify(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << "set without notifying: " << c.set;
    }
}

TEST_F(WidgetTest, ListenersSettingTheirOwnSliderEndAfterOnePass) {
    auto& o = host.scene().CreateObject("Slider", &canvas->object());
    auto& slider = o.AddComponent<rt::Slider>();
    int calls = 0;
    // Like a volume control: the listener pushes the value back into the slider,
    // once unchanged and once changed.
    slider.onValueChanged.Connect([&](float v) {
        // The value set from inside the listener is kept, but does not call the listener again.
        // From 0.8 the slider ends at 0.4 after one call; with nested calls it would go on
        // halving.
        ++calls;
        slider.SetValue(v);
        slider.SetValue(v / 2);
    });
    slider.SetValue(0.8f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(slider.value(), 0.4f);
    slider.SetValueWithoutNotify(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(WidgetTest, JoystickAxesStayInRangeAndSnapBack) {
    auto& base =
        uitest::MakeImage(canvas->object(), "Stick", uitest::Square({-200, -100}, 160)); // centre (200, 200)
    // The base is 160 wide, so its radius is 80 and a finger 40 to the right of the centre reads
    // 40 / 80 = 0.5.
    auto& knob = uitest::MakeImage(base.object(), "Knob", uitest::Square({0, 0}, 60));
    auto& stick = base.object().AddComponent<rt::Joystick>();
    stick.handle = knob.rectTransform();
    const int finger = 4, other = 5;

    // Lands on the base beside the knob, whose edge is at x 230: the press alone already sets the
    // axes, with no drag needed.
    rt::Input::PressPointer(finger, {240, 200});
    Frame();
    EXPECT_NEAR(stick.Horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), 0, 1e-5f);

    struct Case {
        Vec2 at;
        float h, v;
    };
    const Case drags[] = {
        {{600, 200}, 1, 0},                       // far right: clamped
        {{200, -500}, 0, -1},                     // far down
        {{1000, 1000}, 0.70710678f, 0.70710678f}, // far diagonal: unit length, not (1, 1)
        {{200, 240}, 0, 0.5f},
    };
    // The finger stays down throughout, and most of these points are far off the stick, so the one
    // that grabbed it must keep steering from anywhere on or off the screen.
    for (const auto& d : drags) {
        rt::Input::MovePointer(finger, d.at);
        Frame();
        EXPECT_NEAR(stick.Horizontal(), d.h, 1e-5f) << d.at.x << "," << d.at.y;
        EXPECT_NEAR(stick.Vertical(), d.v, 1e-5f) << d.at.x << "," << d.at.y;
    }
    // The last drag was 40 up, so the knob sits 40 above the centre.
    EXPECT_NEAR(knob.rectTransform().anchoredPosition().y, 40, 1e-4f);

    // A second finger on the stick neither takes it nor moves it.
    rt::Input::PressPointer(other, {120, 200});
    Frame();
    rt::Input::MovePointer(other, {100, 100});
    Frame();
    EXPECT_NEAR(stick.Vertical(), 0.5f, 1e-5f);
    rt::Input::ReleasePointer(other);
    Frame();
    // Lifting the finger that never had the stick must not let go of it.
    EXPECT_TRUE(stick.held());

    rt::Input::ReleasePointer(finger);
    Frame();
    EXPECT_FALSE(stick.held());
    // Compared exactly, not nearly: the release sets the direction and the knob back to zero, with
    // no remainder from the last drag.
    EXPECT_EQ(stick.direction(), Vec2{});
    EXPECT_EQ(knob.rectTransform().anchoredPosition(), Vec2{});
}

} // namespace
