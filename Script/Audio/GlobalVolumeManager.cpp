/*
 * Holds a music and an effect volume under store keys of its own and passes them on to the audio
 * manager and the volume controls. A change is clamped, given to the audio manager (which saves
 * its own copy), shown on the tracked controls and then stored. Start-up reads the stored pair and
 * overrides the audio manager's volumes with it. After a scene load the list of controls is
 * rebuilt one frame later and brought up to date.
 */
#include "Script/Audio/GlobalVolumeManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Audio/VolumeControlUI.h"

#include <algorithm>

namespace game {

GlobalVolumeManager& GlobalVolumeManager::Instance() { return instance_.Instance("GlobalVolumeManager"); }

void GlobalVolumeManager::WhenCreated() { instance_.Claim(*this); }

// Only the shared instance listens to scene loads, so a duplicate does not update the controls a
// second time.
void GlobalVolumeManager::WhenEnabled() {
    if (!IsInstance())
        return;
    sceneLoadedListener_.Connect(*this, [this](const std::string& n) {
        rt::Log::Info("GlobalVolumeManager: 场景 " + n + " 加载完成");
        StartRoutine(DelayedUpdateVolumeControlUIs());
    });
}

void GlobalVolumeManager::WhenDisabled() { sceneLoadedListener_.Disconnect(); }

void GlobalVolumeManager::OnStart() {
    if (!IsInstance())
        return;
    // Obtained first, because applying the loaded pair skips a missing audio manager.
    audioManager = &AudioManager::Instance();
    LoadGlobalVolumeSettings();
    ApplyGlobalVolumeSettings();
    FindAllVolumeControlUIs();
}

void GlobalVolumeManager::LoadGlobalVolumeSettings() {
    auto& store = rt::SettingsStore::Instance();
    // With nothing stored both volumes become 1.0, replacing the members' initial values.
    globalBGMVolume = store.GetFloat(kGlobalBGMVolumeKey, 1.0f);
    globalSFXVolume = store.GetFloat(kGlobalSFXVolumeKey, 1.0f);
    // Set even when the defaults were used: it says that the store has been read, not that it held
    // values.
    settingsLoaded = true;
    rt::Log::Info("GlobalVolumeManager: 加载全局音量设置 - BGM: {0:F2}, SFX: {1:F2}", globalBGMVolume,
                  globalSFXVolume);
}

void GlobalVolumeManager::SaveGlobalVolumeSettings() {
    auto& store = rt::SettingsStore::Instance();
    store.SetFloat(kGlobalBGMVolumeKey, globalBGMVolume);
    store.SetFloat(kGlobalSFXVolumeKey, globalSFXVolume);
    store.Save();
}

// Does not store the global pair, which has just been read. The audio manager saves what it is
// given, so if its own start-up comes later it loads these same values.
void GlobalVolumeManager::ApplyGlobalVolumeSettings() {
    if (auto* am = audioManager.get()) {
        am->SetBGMVolume(globalBGMVolume);
        am->SetSFXVolume(globalSFXVolume);
    }
    UpdateAllVolumeControlUIs();
}

void GlobalVolumeManager::SetGlobalBGMVolume(float volume) {
    globalBGMVolume = rt::Clamp01(volume);
    // May be called before OnStart has run, so the audio manager is fetched here if it is not set
    // yet.
    if (!audioManager)
        audioManager = &AudioManager::Instance();
    audioManager->SetBGMVolume(globalBGMVolume);
    UpdateAllVolumeControlUIs();
    SaveGlobalVolumeSettings();
    rt::Log::Info("GlobalVolumeManager: 全局BGM音量设置为 {0:F2}", globalBGMVolume);
}

void GlobalVolumeManager::SetGlobalSFXVolume(float volume) {
    globalSFXVolume = rt::Clamp01(volume);
    if (auto* am = audioManager.get())
        am->SetSFXVolume(globalSFXVolume);
    UpdateAllVolumeControlUIs();
    SaveGlobalVolumeSettings();
    rt::Log::Info("GlobalVolumeManager: 全局音效音量设置为 {0:F2}", globalSFXVolume);
}

// The music call comes first and fetches the audio manager if needed, so the effect call finds it
// set.
void GlobalVolumeManager::ResetToDefault() {
    SetGlobalBGMVolume(1);
    SetGlobalSFXVolume(1);
}

// Goes through the setters, so the zeros are stored and outlast the session.
void GlobalVolumeManager::MuteAll() {
    SetGlobalBGMVolume(0);
    SetGlobalSFXVolume(0);
}

// Sets both volumes to 1; the levels from before MuteAll are not remembered.
void GlobalVolumeManager::UnmuteAll() { ResetToDefault(); }

void GlobalVolumeManager::FindAllVolumeControlUIs() {
    volumeControlUIs.clear();
    for (VolumeControlUI* control : rt::FindAll<VolumeControlUI>())
        volumeControlUIs.emplace_back(control);
    rt::Log::Info("GlobalVolumeManager: 找到 {0} 个音量控制UI", volumeControlUIs.size());
}

void GlobalVolumeManager::Track(VolumeControlUI& control) {
    const rt::Ref<VolumeControlUI> ref(control);
    // A control already listed is not added again, so it gets one SetVolume per update.
    if (std::find(volumeControlUIs.begin(), volumeControlUIs.end(), ref) == volumeControlUIs.end())
        volumeControlUIs.push_back(ref);
}

void GlobalVolumeManager::Untrack(const VolumeControlUI& control) {
    std::erase_if(volumeControlUIs,
                  [&](const rt::Ref<VolumeControlUI>& ref) { return ref.get() == &control; });
}

void GlobalVolumeManager::UpdateAllVolumeControlUIs() {
    // A copy: a control's slider handler comes back here and may refresh the list.
    const auto controls = volumeControlUIs;
    for (const auto& ref : controls) {
        if (VolumeControlUI* control = ref.get()) {
            control->SetVolume(globalBGMVolume, globalSFXVolume);
            rt::Log::Info("GlobalVolumeManager: 更新音量控制UI - BGM: {0:F2}, SFX: {1:F2}", globalBGMVolume,
                          globalSFXVolume);
        }
    }
}

rt::Routine GlobalVolumeManager::DelayedUpdateVolumeControlUIs() {
    co_await rt::NextFrame{};
    // The list is rebuilt before the update, since the old one may still refer to the previous
    // scene's controls.
    FindAllVolumeControlUIs();
    UpdateAllVolumeControlUIs();
}

} // namespace game
