/*
 * Resets the pad state when the module is made and destroyed; without a host, Ensure does nothing.
 */
#include "Runtime/Input/GamepadModule.h"

#include "Runtime/Input/Gamepad.h"

namespace rt {

GamepadModule::GamepadModule() { Gamepad::Reset(); }
GamepadModule::~GamepadModule() { Gamepad::Reset(); }
void GamepadModule::EndFrame() { Gamepad::EndFrame(); }

void GamepadModule::Ensure() {
    if (Host::Exists())
        Host::Current().Module<GamepadModule>();
}

} // namespace rt
