/*
 * Keeps the game controllers that SDL has open and passes what they do on to Gamepad. Handle opens
 * a pad when it is plugged in and closes it when it is pulled out, and translates buttons and axes
 * in between; it returns true for the events it claims, so the caller need not look further. The
 * table behind Open, keyed by SDL's joystick instance id, is what RumbleAll and CloseAll walk, and
 * the same id names the pad towards Gamepad.
 */
#include "Runtime/Platform/GamepadPump.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Input/Gamepad.h"

#include <algorithm>
#include <map>
#include <optional>

namespace rt {

namespace {

// Each entry holds one SDL handle that has to be closed once, by Removed or by CloseAll.
std::map<SDL_JoystickID, SDL_GameController*>& Open() {
    static std::map<SDL_JoystickID, SDL_GameController*> open;
    return open;
}

GamepadStyle StyleOf(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
        return GamepadStyle::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return GamepadStyle::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        return GamepadStyle::Nintendo;
    default:
        return GamepadStyle::Generic;
    }
}

// Buttons outside this list, such as paddles or a touchpad click, give nullopt; Handle then passes
// nothing to Gamepad but still claims the event.
std::optional<GamepadButton> ButtonFor(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
        return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return GamepadButton::DPadRight;
    default:
        return std::nullopt;
    }
}

std::optional<GamepadAxis> AxisFor(Uint8 axis) {
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
        return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return GamepadAxis::RightTrigger;
    default:
        return std::nullopt;
    }
}

void Added(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning("Gamepad: cannot open controller {0}: {1}", deviceIndex, SDL_GetError());
        return;
    }
    // The device index only serves to open the pad and can shift as devices come and go. The
    // instance id stays with the pad while it is connected, and later events carry it.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (Open().count(id)) {
        // SDL counts the opens of a device, so this close only takes back the extra one and the
        // handle in the table stays valid.
        SDL_GameControllerClose(pad); // already open: SDL opened it twice, keep one
        return;
    }
    Open()[id] = pad;
    // SDL may know no name and return null, hence the fallback.
    const char* name = SDL_GameControllerName(pad);
    Gamepad::Connect(static_cast<int>(id), name ? name : "Controller", StyleOf(pad));
    Log::Info("Gamepad: {0} connected", name ? name : "Controller");
}

void Removed(SDL_JoystickID id) {
    auto it = Open().find(id);
    // A pad that could not be opened has no entry, so its removal needs no work.
    if (it == Open().end())
        return;
    SDL_GameControllerClose(it->second);
    Open().erase(it);
    Gamepad::Disconnect(static_cast<int>(id));
    Log::Info("Gamepad: controller disconnected");
}

} // namespace

bool GamepadPump::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For this event SDL puts a device index in which; the removal event below carries an
        // instance id in the field of the same name.
        Added(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        Removed(e.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto button = ButtonFor(e.cbutton.button)) {
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                Gamepad::PressButton(e.cbutton.which, *button);
            else
                Gamepad::ReleaseButton(e.cbutton.which, *button);
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (auto axis = AxisFor(e.caxis.axis)) {
            // SDL's range is -32768 to 32767, so full negative would come out just under -1 and is
            // cut to -1, while 16384 gives about 0.5. Cutting before the flip below keeps a
            // flipped y at 1 or less.
            float v = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
            if (*axis == GamepadAxis::LeftY || *axis == GamepadAxis::RightY)
                v = -v; // SDL's y points down; ours up
            Gamepad::SetAxis(e.caxis.which, *axis, v);
        }
        return true;
    default:
        return false;
    }
}

void GamepadPump::RumbleAll(float strength, int milliseconds) {
    // Both motors get the same level: strength 0.5 becomes 32767 and 1 becomes 65535. Without the
    // clamp a larger strength would not fit in 16 bits.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    // A pad without motors says so; that is no fault.
    for (auto& [id, pad] : Open())
        SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(std::max(milliseconds, 0)));
}

// Has to run while SDL's controller support is still up, as the handles belong to it. Emptying the
// table keeps a later RumbleAll from touching closed pads and makes a second call do nothing.
void GamepadPump::CloseAll() {
    for (auto& [id, pad] : Open())
        SDL_GameControllerClose(pad);
    Open().clear();
}

} // namespace rt
