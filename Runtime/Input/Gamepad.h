#pragma once
// Game controllers of the current frame, read like the keys: a button held, or
// pressed or released in this frame, and the sticks and triggers. The platform
// feeds SDL's game controller events through the event side; tests inject the
// same calls. Several pads may be connected: a button reads as held when any pad
// holds it, the sticks read from the pad used last.
//
// Buttons are named by their place on the pad, as SDL names them after the Xbox
// layout: A is the bottom face button, B the right one, X the left, Y the top.
// Stick axes are in [-1, 1] with y up (pushed forward is positive), triggers in
// [0, 1].
#include "Runtime/Core/Math.h"

#include <string>

namespace rt {

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// Which labels the pad's buttons carry.
enum class GamepadStyle { Generic, Xbox, PlayStation, Nintendo };

class Gamepad final {
public:
    // Stick pushes shorter than this read as centred: worn sticks rest a little off.
    static constexpr float kDeadZone = 0.25f;

    static bool connected();
    static int count();
    // The pad used last (or connected last): its name and button labels.
    static std::string name();
    static GamepadStyle style();

    static bool GetButton(GamepadButton button);
    static bool GetButtonDown(GamepadButton button);
    static bool GetButtonUp(GamepadButton button);
    static float GetAxis(GamepadAxis axis);
    // The left stick with the dead zone applied (zero inside it).
    static Vec2 leftStick();
    // A button went down or a stick left its dead zone in this frame.
    static bool AnyInputThisFrame();

    // What is printed on a button of the pad used last ("A", "×", ...).
    static std::string ButtonLabel(GamepadButton button);
    static std::string ButtonLabel(GamepadButton button, GamepadStyle style);

    // Event side, used by the platform layer and tests. Ids are the platform's
    // instance ids; a second Connect of the same id renames it.
    static void Connect(int id, const std::string& name, GamepadStyle style = GamepadStyle::Generic);
    static void Disconnect(int id);
    static void PressButton(int id, GamepadButton button);
    static void ReleaseButton(int id, GamepadButton button);
    static void SetAxis(int id, GamepadAxis axis, float value);

    static void EndFrame();
    static void Reset();
};

} // namespace rt
