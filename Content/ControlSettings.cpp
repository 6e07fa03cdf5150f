/*
 * Settles how the player steers by asking the sources in a fixed order, from an explicit choice
 * down to a default by device.
 */
#include "Content/ControlSettings.h"

#include "Content/GameOptions.h"
#include "Runtime/Platform/Application.h"

namespace game {

// A static inside the function is built on first use, whatever the start-up order of other files.
std::optional<ControlMode>& ControlSettings::chosen() {
    static std::optional<ControlMode> mode;
    return mode;
}

ControlMode ControlSettings::Current() {
    if (chosen())
        return *chosen();
    if (auto stored = GameOptions::StoredControlMode())
        return *stored;
    if (rt::Application::HasTouchScreen())
        return ControlMode::Joystick;
    return ControlMode::Pointer;
}

// The match is exact and case-sensitive; other text gives nullopt.
std::optional<ControlMode> ControlSettings::Parse(const std::string& text) {
    if (text == "pointer")
        return ControlMode::Pointer;
    if (text == "joystick")
        return ControlMode::Joystick;
    if (text == "keyboard")
        return ControlMode::Keyboard;
    return std::nullopt;
}

} // namespace game
