// Hot-plugging through SDL itself: a virtual game controller is plugged in, its
// buttons and stick are moved and it is pulled out again, and the events SDL sends
// reach rt::Gamepad through the event pump as a real pad's would; a rumble played
// while a window's devices are plugged in reaches the pad's motors.
#include "Runtime/Platform/GamepadPump.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Rumble.h"
#include "Runtime/Platform/DeviceRumble.h"
#include "Runtime/Platform/EventPump.h"

#include <gtest/gtest.h>

namespace {

class GamepadPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
        ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    void TearDown() override {
        rt::GamepadPump::CloseAll();
        if (ok)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Hands SDL's queued events to the pump, as the application loop does.
    void Pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            rt::EventPump::Handle(e, host);
    }
    bool ok = false;
    rt::Host host;
};

TEST_F(GamepadPumpTest, APadPluggedInWorksAndPulledOutIsGone) {
    if (!ok)
        GTEST_SKIP() << "no game controller subsystem: " << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_TRUE(stick);
    Pump();
    ASSERT_TRUE(rt::Gamepad::connected()) << "plugged in";

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768); // pushed forward
    Pump();
    EXPECT_TRUE(rt::Gamepad::GetButtonDown(rt::GamepadButton::Start));
    EXPECT_NEAR(rt::Gamepad::leftStick().y, 1, 1e-3f) << "y points up";
    host.Frame(0.02f);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 0);
    Pump();
    EXPECT_TRUE(rt::Gamepad::GetButtonUp(rt::GamepadButton::Start));

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    Pump();
    EXPECT_FALSE(rt::Gamepad::connected()) << "pulled out";
}

TEST_F(GamepadPumpTest, ARumbleReachesThePadsMotors) {
    if (!ok)
        GTEST_SKIP() << "no game controller subsystem: " << SDL_GetError();
    struct Motors {
        int calls = 0;
        Uint16 low = 0, high = 0;
    } motors;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = &motors;
    desc.Rumble = [](void* data, Uint16 low, Uint16 high) {
        auto& m = *static_cast<Motors*>(data);
        ++m.calls, m.low = low, m.high = high;
        return 0;
    };
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();
    ASSERT_TRUE(rt::Gamepad::connected());
    rt::DeviceRumble::Plug();
    rt::Rumble::Play(0.5f, 0.2f);
    rt::DeviceRumble::Unplug();
    EXPECT_EQ(motors.calls, 1);
    EXPECT_NEAR(motors.low, 0x7FFF, 1);
    EXPECT_EQ(motors.high, motors.low) << "both motors alike";
    rt::Rumble::Play(1, 1);
    EXPECT_EQ(motors.calls, 1) << "unplugged";
    rt::GamepadPump::CloseAll();
    SDL_JoystickDetachVirtual(device);
    Pump();
}

} // namespace
