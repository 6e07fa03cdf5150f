/*
 * Ties the shared input state to a host's life by resetting it at both ends; without a host,
 * Ensure does nothing.
 */
#include "Runtime/Input/InputModule.h"

#include "Runtime/Input/Input.h"

namespace rt {

InputModule::InputModule() { Input::Reset(); }
InputModule::~InputModule() { Input::Reset(); }
void InputModule::EndFrame() { Input::EndFrame(); }

void InputModule::Ensure() {
    if (Host::Exists())
        Host::Current().Module<InputModule>();
}

} // namespace rt
