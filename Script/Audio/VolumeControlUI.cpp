/*
 * Ties two volume sliders and their percentage labels to the global volume settings. A slider's
 * change handler hands the value to GlobalVolumeManager and rewrites the label. At start the
 * ranges and handlers are set up first, and the stored volumes are loaded one frame later. When
 * the panel is enabled after the settings have loaded, it shows them at once and registers with
 * the manager until it is disabled.
 */
#include "Script/Audio/VolumeControlUI.h"

#include "Runtime/Core/Log.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Audio/GlobalVolumeManager.h"

#include <cmath>

namespace game {

void VolumeControlUI::OnStart() {
    if (!audioManager)
        audioManager = &AudioManager::Instance();
    SetupSliders();
    StartRoutine(DelayedLoadVolume());
}

void VolumeControlUI::WhenEnabled() {
    // A panel hidden while the volumes changed shows them as they are now, from
    // its first frame on screen, and hears every change while it is shown.
    GlobalVolumeManager* global = GlobalVolumeManager::Existing();
    if (!global || !global->HasLoadedSettings())
        return; // the first scene: the controls are found and loaded once it has started
    const auto [bgm, sfx] = global->GetGlobalVolumeSettings();
    ShowVolumes(bgm, sfx);
    global->Track(*this);
}

void VolumeControlUI::WhenDisabled() {
    // Existing may return null, in which case there is no registration to remove.
    if (GlobalVolumeManager* global = GlobalVolumeManager::Existing())
        global->Untrack(*this);
}

void VolumeControlUI::EveryFrame() {
    if (!audioManager)
        audioManager = &AudioManager::Instance();
}

// The limits are set before the handler is connected, so nothing that setting them does to a
// slider's value can reach the global volume.
void VolumeControlUI::SetupSliders() {
    if (auto* s = bgmVolumeSlider.get()) {
        s->minValue = 0;
        s->maxValue = 1;
        s->onValueChanged.Connect(*this, [this](float v) { OnBGMVolumeChanged(v); });
    }
    if (auto* s = sfxVolumeSlider.get()) {
        s->minValue = 0;
        s->maxValue = 1;
        s->onValueChanged.Connect(*this, [this](float v) { OnSFXVolumeChanged(v); });
    }
}

rt::Routine VolumeControlUI::DelayedLoadVolume() {
    co_await rt::NextFrame{};
    LoadCurrentVolume();
}

// SetValue notifies on a real change, which sends the same value back to the global manager. The
// label is also written here because a slider already at that value sends no notification.
void VolumeControlUI::LoadCurrentVolume() {
    const auto [bgm, sfx] = GlobalVolumeManager::Instance().GetGlobalVolumeSettings();
    if (auto* s = bgmVolumeSlider.get()) {
        s->SetValue(bgm);
        UpdateBGMVolumeDisplay(bgm);
    }
    if (auto* s = sfxVolumeSlider.get()) {
        s->SetValue(sfx);
        UpdateSFXVolumeDisplay(sfx);
    }
    rt::Log::Info("VolumeControlUI: 加载音量设置 - BGM: {0:F2}, SFX: {1:F2}", bgm, sfx);
}

// Does nothing without an audio manager. The sliders move after the audio manager has the values,
// and their handlers then carry a real change on to the global volume.
void VolumeControlUI::SetVolume(float bgmVolume, float sfxVolume) {
    AudioManager* am = audioManager.get();
    if (!am)
        return;
    am->SetBGMVolume(bgmVolume);
    am->SetSFXVolume(sfxVolume);
    if (auto* s = bgmVolumeSlider.get()) {
        s->SetValue(bgmVolume);
        UpdateBGMVolumeDisplay(bgmVolume);
    }
    if (auto* s = sfxVolumeSlider.get()) {
        s->SetValue(sfxVolume);
        UpdateSFXVolumeDisplay(sfxVolume);
    }
}

void VolumeControlUI::ShowVolumes(float bgmVolume, float sfxVolume) {
    // Without notifying: the volumes are already these, nothing to set or save.
    if (auto* s = bgmVolumeSlider.get()) {
        s->SetValueWithoutNotify(bgmVolume);
        UpdateBGMVolumeDisplay(bgmVolume);
    }
    if (auto* s = sfxVolumeSlider.get()) {
        s->SetValueWithoutNotify(sfxVolume);
        UpdateSFXVolumeDisplay(sfxVolume);
    }
}

// Without an audio manager both volumes are reported as full.
std::pair<float, float> VolumeControlUI::GetVolumeSettings() const {
    if (const AudioManager* am = audioManager.get())
        return am->GetVolumeSettings();
    return {1, 1};
}

void VolumeControlUI::OnBGMVolumeChanged(float value) {
    GlobalVolumeManager::Instance().SetGlobalBGMVolume(value);
    UpdateBGMVolumeDisplay(value);
}

void VolumeControlUI::OnSFXVolumeChanged(float value) {
    GlobalVolumeManager::Instance().SetGlobalSFXVolume(value);
    UpdateSFXVolumeDisplay(value);
}

// Rounds before formatting, so halves go up: 0.125 becomes 12.5, then 13, shown as "BGM: 13%".
void VolumeControlUI::UpdateBGMVolumeDisplay(float volume) {
    if (auto* label = bgmVolumeText.get())
        label->SetText(rt::Format("BGM: {0:F0}%", std::round(volume * 100)));
}

void VolumeControlUI::UpdateSFXVolumeDisplay(float volume) {
    if (auto* label = sfxVolumeText.get())
        label->SetText(rt::Format("音效: {0:F0}%", std::round(volume * 100)));
}

} // namespace game
