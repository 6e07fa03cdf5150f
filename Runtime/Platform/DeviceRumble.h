#pragma once
// Plugs the devices of a window's run into rt::Rumble: the motors of every open
// game controller and, in the browser, the phone's vibration.
namespace rt {

class DeviceRumble final {
public:
    static void Plug();
    static void Unplug();
};

} // namespace rt
