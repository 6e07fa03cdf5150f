#pragma once
// A settings group with a music slider, an effect slider and two percentage
// labels. Moving a slider sets the global volume, which updates every control in
// the scene; the sliders only notify on a real change, so that cycle ends after
// one pass.
#include "Runtime/Core/Component.h"

#include <utility>

namespace rt {
class Slider;
class TextLabel;
} // namespace rt

namespace game {

class AudioManager;

class VolumeControlUI final : public rt::Component {
public:
    rt::Ref<rt::Slider> bgmVolumeSlider;
    rt::Ref<rt::Slider> sfxVolumeSlider;
    rt::Ref<rt::TextLabel> bgmVolumeText;
    rt::Ref<rt::TextLabel> sfxVolumeText;
    rt::Ref<AudioManager> audioManager;

    void SetVolume(float bgmVolume, float sfxVolume);
    std::pair<float, float> GetVolumeSettings() const;
    void ResetToDefault() { SetVolume(1, 1); }
    void MuteAll() { SetVolume(0, 0); }
    void UnmuteAll() { SetVolume(1, 1); }
    void RefreshVolumeDisplay() { LoadCurrentVolume(); }
    void OnBGMVolumeChanged(float value);
    void OnSFXVolumeChanged(float value);

protected:
    void OnStart() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EveryFrame() override;

private:
    void SetupSliders();
    void LoadCurrentVolume();
    void ShowVolumes(float bgmVolume, float sfxVolume);
    void UpdateBGMVolumeDisplay(float volume);
    void UpdateSFXVolumeDisplay(float volume);
    rt::Routine DelayedLoadVolume();
};

} // namespace game
