/*
 * Sits between live input and the game. Let decides whether an event may pass, and Feed turns a
 * stored event back into the call that brings it about. Both share one state, whose feeding count
 * tells fed events from live ones. Capture and Restore gather the held state of keys and pads into
 * one value and put it back.
 */
#include "Runtime/Input/InputTap.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/Internal/HeldState.h"
#include "Runtime/Input/Screen.h"

#include <utility>

namespace rt {

namespace {

struct TapState {
    InputTap::Listener recorder;
    InputTap::Listener elsewhere;
    // How many Feed calls are running; a count, so that a nested Feed does not end the outer one's
    // mark.
    int feeding = 0;
};

TapState& S() {
    static TapState s;
    return s;
}

} // namespace

void InputTap::SetRecorder(Listener recorder) { S().recorder = std::move(recorder); }
void InputTap::Divert(Listener elsewhere) { S().elsewhere = std::move(elsewhere); }
bool InputTap::diverted() { return static_cast<bool>(S().elsewhere); }

// A diverted event skips the recorder too. While Feed runs, the count is above 0, so its events
// pass the diversion and are recorded.
bool InputTap::Let(const InputEvent& event) {
    TapState& s = S();
    if (s.elsewhere && s.feeding == 0) {
        s.elsewhere(event);
        return false;
    }
    if (s.recorder)
        s.recorder(event);
    return true;
}

void InputTap::Feed(const InputEvent& e) {
    ++S().feeding;
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::KeyDown:
        // A code outside the Key range is dropped before it can be cast to a key that does not
        // exist.
        if (e.code >= 0 && e.code < static_cast<int>(Key::Count))
            Input::PressKey(static_cast<Key>(e.code));
        break;
    case K::KeyUp:
        if (e.code >= 0 && e.code < static_cast<int>(Key::Count))
            Input::ReleaseKey(static_cast<Key>(e.code));
        break;
    case K::PointerMove:
        Input::MovePointer(e.id, e.at);
        break;
    case K::PointerDown:
        Input::PressPointer(e.id, e.at, e.code);
        break;
    case K::PointerUp:
        Input::ReleasePointer(e.id, e.code);
        break;
    case K::PadConnect:
        Gamepad::Connect(e.id, "", static_cast<GamepadStyle>(e.code));
        break;
    case K::PadDisconnect:
        Gamepad::Disconnect(e.id);
        break;
    case K::PadButtonDown:
        Gamepad::PressButton(e.id, static_cast<GamepadButton>(e.code));
        break;
    case K::PadButtonUp:
        Gamepad::ReleaseButton(e.id, static_cast<GamepadButton>(e.code));
        break;
    case K::PadAxis:
        Gamepad::SetAxis(e.id, static_cast<GamepadAxis>(e.code), e.at.x);
        break;
    case K::AppPause:
        if (Host::Exists())
            Host::Current().NotifyPause(e.code != 0);
        break;
    case K::AppFocus:
        if (Host::Exists())
            Host::Current().NotifyFocus(e.code != 0);
        break;
    case K::ScreenSize:
        // Size and scale are taken separately: an event with no valid size can still set the
        // scale.
        if (e.id > 0 && e.code > 0)
            Screen::SetSize(e.id, e.code);
        if (e.at.x > 0)
            Screen::SetDpiScale(e.at.x);
        break;
    }
    --S().feeding;
}

HeldInput InputTap::Capture() {
    HeldInput held;
    held::CaptureKeys(held);
    held::CapturePads(held);
    return held;
}

void InputTap::Restore(const HeldInput& held) {
    held::RestoreKeys(held);
    held::RestorePads(held);
}

} // namespace rt
