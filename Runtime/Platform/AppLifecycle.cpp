/*
 * Turns notices of leaving and returning into single transitions: one for the state already held
 * is dropped. Components are told before the device is paused and after it is unpaused.
 */
#include "Runtime/Platform/AppLifecycle.h"

#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Input/InputTap.h"

namespace rt {

void AppLifecycle::EnterBackground(Host& host) {
    if (background_)
        return;
    background_ = true;
    Log::Info("AppLifecycle: in the background");
    // A false from the tap skips only the components' notice; the device is paused regardless.
    if (InputTap::Let({.kind = InputEvent::Kind::AppPause, .id = 0, .code = 1, .at = {}}))
        host.NotifyPause(true);
    if (AudioMixer* mixer = host.FindModule<AudioMixer>())
        mixer->SetDevicePaused(true);
}

void AppLifecycle::EnterForeground(Host& host) {
    if (!background_)
        return;
    background_ = false;
    Log::Info("AppLifecycle: back in the foreground");
    if (AudioMixer* mixer = host.FindModule<AudioMixer>())
        mixer->SetDevicePaused(false);
    if (InputTap::Let({.kind = InputEvent::Kind::AppPause, .id = 0, .code = 0, .at = {}}))
        host.NotifyPause(false);
}

} // namespace rt
