#pragma once
// The one keeper of music and effect volumes; it survives scene loads. It owns a
// looping music source and an effect source, plays the cross-scene track through
// the scenes that share it, switches music with fades, and after every scene load
// finds the scene's own audio sources and scales them by the two volumes.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Component.h"
#include "Script/Audio/SceneLoadedListener.h"
#include "Script/Shared/KeptInstance.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rt {
class AudioSource;
}

namespace game {

class AudioManager final : public rt::Component {
public:
    rt::Ref<rt::AudioSource> bgmSource;
    rt::Ref<rt::AudioSource> sfxSource;
    bool autoManageSceneBGM = true;
    std::vector<std::string> bgmTags{"BGM", "Music", "BackgroundMusic"};
    bool controlSceneBGMVolume = true;
    bool autoManageSceneSFX = true;
    std::vector<std::string> sfxTags{"SFX", "Sound", "Effect", "Audio"};
    bool controlSceneSFXVolume = true;
    float bgmVolume = 1;
    float sfxVolume = 1;
    std::shared_ptr<rt::AudioClip> crossSceneBGM;
    // Makes crossSceneBGM the first time it is needed, so that a run that never
    // enters a scene of the list never synthesises the track.
    std::function<std::shared_ptr<rt::AudioClip>()> crossSceneBGMMaker;
    std::vector<std::string> crossSceneBGMScenes;
    float fadeTime = 1;
    std::shared_ptr<rt::AudioClip> currentBGM;
    bool isFading = false;

    static constexpr const char* kBGMVolumeKey = "BGMVolume";
    static constexpr const char* kSFXVolumeKey = "SFXVolume";

    // The live shared instance; made (with an object of its own) when there is none.
    static AudioManager& Instance();
    // The live shared instance, or null: for callers that must not create one.
    static AudioManager* Existing() { return instance_.Existing(); }

    void PlayBGM(const std::shared_ptr<rt::AudioClip>& bgmClip);
    void PlayCrossSceneBGM();
    void StopBGM();
    void PlaySFX(const std::shared_ptr<rt::AudioClip>& sfxClip);
    void SetBGMVolume(float volume);
    void SetSFXVolume(float volume);
    std::pair<float, float> GetVolumeSettings() const { return {bgmVolume, sfxVolume}; }
    void ApplyVolumeSettings();

    void RefreshSceneBGMSources();
    void RefreshSceneSFXSources();
    int GetSceneBGMSourceCount() const { return static_cast<int>(sceneBGMSources.size()); }
    int GetSceneSFXSourceCount() const { return static_cast<int>(sceneSFXSources.size()); }
    std::vector<rt::Ref<rt::AudioSource>> GetSceneBGMSources() const { return sceneBGMSources; }
    std::vector<rt::Ref<rt::AudioSource>> GetSceneSFXSources() const { return sceneSFXSources; }
    void StopAllSceneBGM();
    void StopAllSceneSFX();
    void PauseAllSceneBGM();
    void PauseAllSceneSFX();
    void ResumeAllSceneBGM();
    void ResumeAllSceneSFX();
    void StopAllSceneAudio();
    void PauseAllSceneAudio();
    void ResumeAllSceneAudio();

    bool IsBGMSource(const rt::AudioSource& source) const;
    bool IsSFXSource(const rt::AudioSource& source) const;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void OnStart() override;

private:
    using Volumes = std::map<std::uint64_t, float>; // base volume by source handle

    bool IsInstance() const { return instance_.Is(*this); }
    void LoadVolumeSettings();
    void SaveVolumeSettings();
    void InitializeAudioSources();
    void UpdateCurrentBGMVolume();
    void ApplyVolumeToSceneBGM();
    void ApplyVolumeToSceneSFX();
    void ManageSceneBGMSources();
    void ManageSceneSFXSources();
    void AdoptNewSource(rt::AudioSource& source);
    void HandleSceneBGM(const std::string& sceneName);
    bool ShouldUseCrossSceneBGM(const std::string& sceneName) const;
    bool CrossSceneBGMPlaying() const;
    bool SceneMusicPlaying() const;
    void EnsureCrossSceneBGM();

    rt::Routine DelayedStartBGM();
    rt::Routine DelayedHandleSceneBGM(std::string sceneName);
    rt::Routine SwitchBGM(std::shared_ptr<rt::AudioClip> newClip, bool restart);
    rt::Routine FadeOutBGM();
    rt::Routine FadeInBGM(bool restart);

    std::vector<rt::Ref<rt::AudioSource>> sceneBGMSources;
    Volumes originalBGMVolumes;
    std::vector<rt::Ref<rt::AudioSource>> sceneSFXSources;
    Volumes originalSFXVolumes;
    SceneLoadedListener sceneLoadedListener_;
    int newSourcesListener_ = 0;

    static inline KeptInstance<AudioManager> instance_;
};

} // namespace game
