/*
 * Installs one output that rounds a pulse to whole milliseconds (0.25 s gives 250) for controllers
 * and page alike; strength reaches only the controllers.
 */
#include "Runtime/Platform/DeviceRumble.h"

#include "Runtime/Input/Rumble.h"
#include "Runtime/Platform/GamepadPump.h"
#include "Runtime/Platform/WebPage.h"

#include <cmath>

namespace rt {

void DeviceRumble::Plug() {
    Rumble::SetOutput([](const Rumble::Pulse& pulse) {
        const int ms = static_cast<int>(std::lround(pulse.seconds * 1000));
        GamepadPump::RumbleAll(pulse.strength, ms);
        WebPage::Vibrate(ms);
    });
}

void DeviceRumble::Unplug() { Rumble::SetOutput({}); }

} // namespace rt
