/*
 * Checks how the on-screen stick, the mouse, the keyboard and a gamepad turn into the player's
 * velocity and facing. The fixture adds a camera, a canvas and a stick to the play field; SteerRun
 * plays one row of a table on it, and two parameterised suites share that table, one at
 * sensitivity 1 and one at 0.5 and 1.5. Input is read in one frame and reaches the body at the
 * next physics step, so velocity is checked only after a second frame. Pointer, key and pad state
 * is global and has to be reset between runs.
 */
#include "../PlayField.h"

#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/Joystick.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/UISystem.h"

#include <string>
#include <tuple>

namespace {

using rt::Vec2;

// A 1024 x 1024 screen over a camera showing 16 x 16 units, so 64 pixels make a
// unit and screen and world points convert exactly; a 200-pixel stick in the
// middle of the screen.
class PlayerSteeringTest : public gametest::PlayField {
protected:
    static constexpr Vec2 kCentre{512, 512};

    void SetUp() override {
        PlayField::SetUp();
        rt::Screen::SetSize(1024, 1024);
        auto& cameraObject = host.scene().CreateObject("Main Camera");
        cameraObject.SetTag(rt::Camera::kMainTag);
        cameraObject.transform().SetPosition(rt::Vec3{0, 0, -10});
        cameraObject.AddComponent<rt::Camera>().orthographicSize = 8;

        auto& canvas = host.scene().CreateObject("Canvas");
        canvas.AddComponent<rt::Canvas>();
        rt::UISystem::Get();
        auto& base = host.scene().CreateObject("Joystick", &canvas);
        auto& rect = rt::RectTransform::On(base);
        // Both anchors sit on the canvas's middle, so the size delta is the whole size. Half of it
        // is 100 pixels, which makes a push of 10 pixels exactly 0.1.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta({200, 200});
        base.AddComponent<rt::Image>();
        stick = &base.AddComponent<rt::Joystick>();
        // One frame lets the new objects start before a test presses anything.
        Frames(1);
    }
    // Input and pads live outside the scene, so a key or stick left held would steer the next
    // test's fish.
    void TearDown() override {
        rt::Input::Reset();
        rt::Gamepad::Reset();
        PlayField::TearDown();
    }
    // The camera looks at the world origin, so that point lies at the screen's centre: {0.5, 0}
    // becomes {544, 512}.
    static Vec2 ScreenOf(Vec2 world) { return kCentre + world * 64.0f; }

    rt::Joystick* stick = nullptr;
};

// Keyboard has no flag of its own on the player; it is what remains when stick and mouse control
// are both off.
enum class Scheme { Joystick, Mouse, Keyboard };

// Fields a row leaves out keep these defaults, so a row without a velocity expects the fish to
// stand still. The velocity is the one at sensitivity 1.
struct SteerCase {
    const char* name;
    Scheme scheme;
    Vec2 input{}; // joystick: pixels from the stick's centre; mouse: the pointer's world point
    bool inverted = false, stutter = false, boost = false, highSpeed = false;
    bool facingBefore = true;
    Vec2 velocity{};
    bool facingAfter = true;
};

// GoogleTest finds this by argument lookup and prints a failing row by its name instead of its
// bytes.
void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

// Runs one case at a steering sensitivity; the velocity and facing are checked
// against the table's, the speed scaled by the sensitivity.
class SteerRun : public PlayerSteeringTest {
protected:
    void Run(const SteerCase& c, float sensitivity) {
        auto& player = MakePlayer();
        player.useJoystickControl = c.scheme == Scheme::Joystick;
        player.useMouseControl = c.scheme == Scheme::Mouse;
        player.fixedJoystick = stick;
        player.mouseStopDistance = 0.5f;
        player.facingRight = c.facingBefore;
        player.steeringSensitivity = sensitivity;
        player.SetMovementInverted(c.inverted);
        player.SetStutter(c.stutter);
        if (c.highSpeed)
            player.OnHighSpeedButtonDown();
        switch (c.scheme) {
        case Scheme::Joystick:
            // The press must land on the stick itself; the table's largest push, 90 pixels, stays
            // inside its half width of 100.
            rt::Input::PressPointer(rt::Input::kMouse, kCentre + c.input);
            break;
        case Scheme::Mouse:
            rt::Input::MovePointer(rt::Input::kMouse, ScreenOf(c.input));
            break;
        case Scheme::Keyboard:
            rt::Input::PressKey(rt::Key::D);
            break;
        }
        // Read in the first frame, applied at the next physics step.
        Frames(1);
        // The boost comes after the first frame, once the player has started, and before the step
        // that applies the velocity.
        if (c.boost)
            player.ApplySpeedBoost();
        Frames(1);
        Vec2 v = player.GetComponent<rt::PhysicsBody>()->velocity();
        EXPECT_NEAR(v.x, c.velocity.x * sensitivity, 1e-4f);
        EXPECT_NEAR(v.y, c.velocity.y * sensitivity, 1e-4f);
        EXPECT_EQ(player.facingRight, c.facingAfter);
        // The picture is flipped only by sideways movement: a fish facing right that swims
        // straight down, as in HighSpeedNeedsTheStick, is expected unflipped.
        EXPECT_EQ(player.GetComponent<rt::SpriteRenderer>()->flipX, c.facingAfter && c.velocity.x != 0);
    }
};

const SteerCase kSteerCases[] = {
    // The stick: a dead zone of 0.1, then full speed whatever the push.
    SteerCase{.name = "StickInsideTheDeadZone", .scheme = Scheme::Joystick, .input = {9, 0}},
    SteerCase{.name = "StickAtTheDeadZone", .scheme = Scheme::Joystick, .input = {10, 0}, .velocity = {5, 0}},
    SteerCase{.name = "StickDiagonalAtFullSpeed",
              .scheme = Scheme::Joystick,
              .input = {30, 40},
              .velocity = {3, 4}},
    SteerCase{.name = "StickIgnoresTheSpeedBoost",
              .scheme = Scheme::Joystick,
              .input = {-90, 0},
              .boost = true,
              .velocity = {-5, 0},
              .facingAfter = false},
    SteerCase{.name = "StickWithHighSpeedHeld",
              .scheme = Scheme::Joystick,
              .input = {90, 0},
              .highSpeed = true,
              .velocity = {8, 0}},
    // The pointer: stops within mouseStopDistance, else full speed toward it.
    SteerCase{.name = "PointerAtTheStopDistance", .scheme = Scheme::Mouse, .input = {0.5f, 0}},
    SteerCase{
        .name = "PointerJustBeyond", .scheme = Scheme::Mouse, .input = {0.515625f, 0}, .velocity = {8, 0}},
    SteerCase{.name = "HighSpeedNeedsTheStick",
              .scheme = Scheme::Mouse,
              .input = {0, -3},
              .highSpeed = true,
              .velocity = {0, -8}},
    SteerCase{.name = "InvertedSwimsAwayAndFacesThatWay",
              .scheme = Scheme::Mouse,
              .input = {3, 0},
              .inverted = true,
              .velocity = {-8, 0},
              .facingAfter = false},
    SteerCase{.name = "StutterFreezesAndKeepsTheFacing",
              .scheme = Scheme::Mouse,
              .input = {3, 0},
              .stutter = true,
              .facingBefore = false,
              .facingAfter = false},
    // Keyboard control steers with the keys at moveSpeed, boosted by the event.
    SteerCase{.name = "KeyboardAtMoveSpeed", .scheme = Scheme::Keyboard, .velocity = {5, 0}},
    SteerCase{.name = "KeyboardBoosted", .scheme = Scheme::Keyboard, .boost = true, .velocity = {6.5f, 0}},
};

std::string CaseName(const SteerCase& c) { return c.name; }

// SteerRun already derives from the test class, so only the parameter interface is added, not
// TestWithParam, which would bring in a second test base.
class SteerTest : public SteerRun, public ::testing::WithParamInterface<SteerCase> {};

// The default sensitivity of 1 is the plain steering.
TEST_P(SteerTest, InputBecomesVelocityAndFacing) { Run(GetParam(), 1.0f); }

INSTANTIATE_TEST_SUITE_P(Table, SteerTest, ::testing::ValuesIn(kSteerCases),
                         [](const ::testing::TestParamInfo<SteerCase>& info) {
                             return CaseName(info.param);
                         });

// The sensitivity scales every speed of the table, and nothing else.
class SteerSensitivityTest : public SteerRun,
                             public ::testing::WithParamInterface<std::tuple<SteerCase, float>> {};

// Each of the 12 rows runs at both sensitivities, so a row of speed 8 has to give 4 and then 12.
TEST_P(SteerSensitivityTest, ScalesTheSpeed) { Run(std::get<0>(GetParam()), std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Table, SteerSensitivityTest,
                         ::testing::Combine(::testing::ValuesIn(kSteerCases), ::testing::Values(0.5f, 1.5f)),
                         [](const ::testing::TestParamInfo<std::tuple<SteerCase, float>>& info) {
                             // Test names may not hold a dot, so the sensitivity is written in
                             // percent: 0.5 gives "At50".
                             return CaseName(std::get<0>(info.param)) + "At" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param) * 100));
                         });

TEST_F(PlayerSteeringTest, TheDefaultSensitivityIsOne) { EXPECT_EQ(MakePlayer().steeringSensitivity, 1.0f); }

TEST_F(PlayerSteeringTest, BoundsPutTheFishBackOnTheEdgeAtTheNextStep) {
    auto& player = MakePlayer();
    player.SetMovementBounds(true, -2, 2, -1, 1);
    Frames(1);
    auto* body = player.GetComponent<rt::PhysicsBody>();
    // The body is moved directly, past both limits at once, so each axis has to be clamped by
    // itself: 5 to 2 and -3 to -1.
    body->SetPosition({5, -3});
    Frames(1);
    EXPECT_EQ(body->position(), (Vec2{2, -1}));
    // The limits stay the same and only the switch is off, which shows that the switch alone frees
    // the fish.
    player.SetMovementBounds(false, -2, 2, -1, 1);
    body->SetPosition({5, -3});
    Frames(1);
    EXPECT_EQ(body->position(), (Vec2{5, -3}));
}

TEST_F(PlayerSteeringTest, WithoutACameraThePointerLeavesTheLastDirection) {
    auto& player = MakePlayer();
    player.useMouseControl = true;
    rt::Input::MovePointer(rt::Input::kMouse, ScreenOf({0, 3}));
    Frames(1);
    ASSERT_EQ(player.movementDirection(), (Vec2{0, 1}));
    // Removed at once, so the next frame already has no camera to turn the pointer into a world
    // point.
    host.scene().DestroyImmediate(*host.scene().FindObject("Main Camera"));
    // If this move were still read, the direction would become {-1, 0}.
    rt::Input::MovePointer(rt::Input::kMouse, ScreenOf({-3, 0}));
    Frames(2);
    EXPECT_EQ(player.movementDirection(), (Vec2{0, 1}));
}

// A pad's left stick steers like the on-screen stick in every scheme, and its A
// button sprints; once the stick is let go, a resting mouse does not pull the
// fish back, while a moved one takes over again.
TEST_F(PlayerSteeringTest, APadSteersInEverySchemeUntilOtherInputTakesOver) {
    struct {
        const char* name;
        Scheme scheme;
    } const schemes[] = {
        {"mouse", Scheme::Mouse}, {"keyboard", Scheme::Keyboard}, {"stick", Scheme::Joystick}};
    for (const auto& s : schemes) {
        SCOPED_TRACE(s.name);
        auto& player = MakePlayer();
        player.useJoystickControl = s.scheme == Scheme::Joystick;
        player.useMouseControl = s.scheme == Scheme::Mouse;
        player.fixedJoystick = stick;
        // The mouse rests up and to the right, against the pad's push to the left, so any pull
        // from it would show in the velocity.
        rt::Input::MovePointer(rt::Input::kMouse, ScreenOf({4, 4}));
        rt::Gamepad::Connect(7, "Test Pad", rt::GamepadStyle::Xbox);
        // A push of 0.6 still gives the full speed of 5, not 3.
        rt::Gamepad::SetAxis(7, rt::GamepadAxis::LeftX, -0.6f);
        Frames(2);
        auto* body = player.GetComponent<rt::PhysicsBody>();
        EXPECT_NEAR(body->velocity().x, -5, 1e-4f);
        EXPECT_NEAR(body->velocity().y, 0, 1e-4f);
        rt::Gamepad::PressButton(7, rt::GamepadButton::A);
        Frames(2);
        EXPECT_NEAR(body->velocity().x, -8, 1e-4f) << "A sprints";
        rt::Gamepad::ReleaseButton(7, rt::GamepadButton::A);
        // The pad counts 0.1 as let go, while the on-screen stick already moves at that value.
        rt::Gamepad::SetAxis(7, rt::GamepadAxis::LeftX, 0.1f); // inside the dead zone
        Frames(2);
        EXPECT_EQ(body->velocity(), (Vec2{})) << "the resting mouse does not pull";
        if (s.scheme == Scheme::Mouse)
            rt::Input::MovePointer(rt::Input::kMouse, ScreenOf({6, 0}));
        else if (s.scheme == Scheme::Keyboard)
            rt::Input::PressKey(rt::Key::D);
        else
            rt::Input::PressPointer(rt::Input::kMouse, kCentre + Vec2{90, 0});
        Frames(2);
        // Only the sign is checked, since the speed differs by scheme: 8 for the mouse, 5 for the
        // keys and the stick.
        EXPECT_GT(body->velocity().x, 0) << "other input takes over";
        // Clears the held key or pointer and the pad, so the next scheme starts with no input.
        rt::Input::Reset();
        rt::Gamepad::Reset();
        host.scene().DestroyImmediate(player.object());
    }
}

} // namespace
