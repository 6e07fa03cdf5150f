// Game controllers fed through the event side, as the platform and tests feed
// them: edges that last one frame, several pads, pulling a pad out, the stick's
// dead zone, the labels each style prints, and a clean start for every host.
#include "Runtime/Input/Gamepad.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Input/GamepadModule.h"

#include <gtest/gtest.h>

namespace {

using rt::Gamepad;
using rt::GamepadAxis;
using rt::GamepadButton;
using rt::GamepadStyle;

// The calls name no host: what they change belongs to the host alive at the time, so the host is
// built before the first event.
TEST(Gamepad, ButtonEdgesLastOneFrameAndHeldButtonsStay) {
    rt::Host host;
    EXPECT_FALSE(Gamepad::connected());
    Gamepad::Connect(4, "Pad", GamepadStyle::Xbox);
    EXPECT_NE(host.FindModule<rt::GamepadModule>(), nullptr) << "the first event brings the module";
    Gamepad::PressButton(4, GamepadButton::A);
    EXPECT_TRUE(Gamepad::GetButtonDown(GamepadButton::A));
    EXPECT_TRUE(Gamepad::AnyInputThisFrame());
    // The frame ends the press edge but keeps the button held. The release after it therefore has
    // something to end, and its up edge shows at once, without another frame.
    host.Frame(0.02f);
    EXPECT_FALSE(Gamepad::GetButtonDown(GamepadButton::A));
    EXPECT_FALSE(Gamepad::AnyInputThisFrame());
    EXPECT_TRUE(Gamepad::GetButton(GamepadButton::A));
    Gamepad::ReleaseButton(4, GamepadButton::A);
    EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::A));
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::A));
    // An unknown pad's events are dropped.
    Gamepad::PressButton(99, GamepadButton::B);
    // Pad 4 is still connected here, so the press is dropped for its unknown id and not for want
    // of a pad.
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::B));
}

TEST(Gamepad, TwoPadsShareButtonsAndPullingOneOutLetsItsButtonsGo) {
    rt::Host host;
    Gamepad::Connect(1, "First", GamepadStyle::Xbox);
    Gamepad::Connect(2, "Second", GamepadStyle::PlayStation);
    EXPECT_EQ(Gamepad::count(), 2);
    // Both pads now hold Start, and the edges belong to the shared button. Going from two holders
    // to one raises no up edge; going from one to none does.
    Gamepad::PressButton(1, GamepadButton::Start);
    Gamepad::PressButton(2, GamepadButton::Start);
    host.Frame(0.02f);
    Gamepad::ReleaseButton(1, GamepadButton::Start);
    EXPECT_FALSE(Gamepad::GetButtonUp(GamepadButton::Start)) << "the other pad still holds it";
    EXPECT_TRUE(Gamepad::GetButton(GamepadButton::Start));
    // Pad 1 released after pad 2 pressed, yet the name is pad 2's: letting a button go does not
    // make a pad the current one.
    EXPECT_EQ(Gamepad::name(), "Second") << "the pad used last";
    // Pulling the pad out counts as letting go of what it held, in the same frame, and the
    // remaining pad becomes current.
    Gamepad::Disconnect(2);
    EXPECT_TRUE(Gamepad::GetButtonUp(GamepadButton::Start));
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::Start));
    EXPECT_EQ(Gamepad::name(), "First");
    Gamepad::Disconnect(1);
    EXPECT_FALSE(Gamepad::connected());
    EXPECT_EQ(Gamepad::leftStick(), (rt::Vec2{}));
}

TEST(Gamepad, TheLeftStickHasADeadZoneAndFollowsThePadPushedLast) {
    rt::Host host;
    Gamepad::Connect(1, "First");
    Gamepad::Connect(2, "Second");
    // The dead zone looks at both axes together. An x of 0.2 alone reads as zero, but with y at
    // 0.3 the stick is about 0.36 from the centre and the same 0.2 comes back unscaled.
    Gamepad::SetAxis(1, GamepadAxis::LeftX, 0.2f);
    EXPECT_EQ(Gamepad::leftStick(), (rt::Vec2{})) << "a resting stick a little off centre";
    EXPECT_FALSE(Gamepad::AnyInputThisFrame());
    Gamepad::SetAxis(1, GamepadAxis::LeftY, 0.3f);
    EXPECT_EQ(Gamepad::leftStick(), (rt::Vec2{0.2f, 0.3f}));
    EXPECT_TRUE(Gamepad::AnyInputThisFrame());
    // The y of 0 is the second pad's own: the first pad's 0.3 must not mix into the result.
    Gamepad::SetAxis(2, GamepadAxis::LeftX, -3);
    EXPECT_EQ(Gamepad::leftStick(), (rt::Vec2{-1, 0})) << "clamped, from the pad pushed last";
    Gamepad::SetAxis(2, GamepadAxis::RightTrigger, -0.5f);
    EXPECT_EQ(Gamepad::GetAxis(GamepadAxis::RightTrigger), 0.0f) << "triggers run 0..1";
}

TEST(Gamepad, LabelsFollowThePadsStyle) {
    const struct {
        GamepadStyle style;
        const char *a, *b, *start;
    } rows[] = {
        {GamepadStyle::Generic, "A", "B", "Start"},
        {GamepadStyle::Xbox, "A", "B", "Start"},
        {GamepadStyle::PlayStation, "×", "○", "Options"},
        // The bottom button of a Nintendo pad is printed B.
        {GamepadStyle::Nintendo, "B", "A", "+"},
    };
    // With a style passed in, the label depends on nothing else, so these rows run before a host
    // exists.
    for (const auto& r : rows) {
        EXPECT_EQ(Gamepad::ButtonLabel(GamepadButton::A, r.style), r.a);
        EXPECT_EQ(Gamepad::ButtonLabel(GamepadButton::B, r.style), r.b);
        EXPECT_EQ(Gamepad::ButtonLabel(GamepadButton::Start, r.style), r.start);
    }
    rt::Host host;
    Gamepad::Connect(5, "DualSense", GamepadStyle::PlayStation);
    EXPECT_EQ(Gamepad::ButtonLabel(GamepadButton::A), "×") << "the connected pad's own";
}

TEST(Gamepad, EachHostStartsWithNoPads) {
    {
        // The inner block destroys the first host, with its pad and held button, before the second
        // is built.
        rt::Host first;
        Gamepad::Connect(1, "Pad");
        Gamepad::PressButton(1, GamepadButton::A);
        first.Frame(0.02f);
    }
    rt::Host second;
    EXPECT_FALSE(Gamepad::connected());
    EXPECT_FALSE(Gamepad::GetButton(GamepadButton::A));
}

} // namespace
