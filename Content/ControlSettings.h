#pragma once
// How the player steers, chosen on the command line or by the device.
#include <optional>
#include <string>

namespace game {

enum class ControlMode { Pointer, Joystick, Keyboard };

class ControlSettings final {
public:
    // The mode levels are built with: the one set (command line or settings screen),
    // else the one stored in the settings, else joystick on touch devices, else
    // pointer (the fish follows the mouse).
    static ControlMode Current();
    static void Set(ControlMode mode) { chosen() = mode; }
    static void Clear() { chosen().reset(); }
    // The mode set, if any, and the same put back (a replay steers as its run did).
    static std::optional<ControlMode> Chosen() { return chosen(); }
    static void SetChosen(std::optional<ControlMode> mode) { chosen() = mode; }
    static std::optional<ControlMode> Parse(const std::string& text);

private:
    static std::optional<ControlMode>& chosen();
};

} // namespace game
