#pragma once
// The global music and effect volumes, persisted on their own and pushed into the
// audio manager and into every volume control of the scene on each change. One
// shared instance survives scene loads.
#include "Runtime/Core/Component.h"
#include "Script/Audio/SceneLoadedListener.h"
#include "Script/Shared/KeptInstance.h"

#include <utility>
#include <vector>

namespace game {

class AudioManager;
class VolumeControlUI;

class GlobalVolumeManager final : public rt::Component {
public:
    float globalBGMVolume = 0.2f;
    float globalSFXVolume = 1;
    std::vector<rt::Ref<VolumeControlUI>> volumeControlUIs;
    rt::Ref<AudioManager> audioManager;

    static constexpr const char* kGlobalBGMVolumeKey = "GlobalBGMVolume";
    static constexpr const char* kGlobalSFXVolumeKey = "GlobalSFXVolume";

    static GlobalVolumeManager& Instance();
    static GlobalVolumeManager* Existing() { return instance_.Existing(); }

    void SetGlobalBGMVolume(float volume);
    void SetGlobalSFXVolume(float volume);
    std::pair<float, float> GetGlobalVolumeSettings() const { return {globalBGMVolume, globalSFXVolume}; }
    void ResetToDefault();
    void MuteAll();
    void UnmuteAll();
    void FindAllVolumeControlUIs();
    void UpdateAllVolumeControlUIs();
    // A control shown after the controls were found (a panel opened) joins them
    // while it is shown, so every change reaches it.
    void Track(VolumeControlUI& control);
    void Untrack(const VolumeControlUI& control);
    // The global pair has been read from the store (it starts before its first frame).
    bool HasLoadedSettings() const { return settingsLoaded; }

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void OnStart() override;

private:
    bool IsInstance() const { return instance_.Is(*this); }
    void LoadGlobalVolumeSettings();
    void SaveGlobalVolumeSettings();
    void ApplyGlobalVolumeSettings();
    rt::Routine DelayedUpdateVolumeControlUIs();

    bool settingsLoaded = false;
    SceneLoadedListener sceneLoadedListener_;
    static inline KeptInstance<GlobalVolumeManager> instance_;
};

} // namespace game
