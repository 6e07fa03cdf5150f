#pragma once
// A component that plays one clip (music, a loop, a repeated effect) plus any
// number of fire-and-forget one-shots. The sound itself is mixed by the
// AudioMixer module once per frame.
//
// Play starts from the current play position (the start after Stop or a clip
// change, where Pause left it, or where SetTime put it); Play on a source that
// is already playing starts over. Disabling or destroying the source stops it
// and its one-shots: a disabled source keeps no position.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioVoice.h"
#include "Runtime/Core/Component.h"

#include <memory>

namespace rt {

class AudioSource final : public Component {
public:
    bool loop = false;
    bool mute = false;          // silences the source and its one-shots; they keep playing
    bool playOnCreation = true; // plays whenever the source becomes enabled

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the old one and rewinds; one-shots play on.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume); // clamped to [0, 1]

    void Play();
    // Plays clip once on a voice of its own at volume() (as it is now) × volumeScale;
    // it ends by itself, pauses with the source, and stops with it.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Pause();  // pauses the clip and the one-shots in place; isPlaying() turns false
    void Resume(); // continues a paused source; does nothing otherwise
    void Stop();   // stops the clip and the one-shots, and rewinds

    // True while the clip or any one-shot is sounding (muted counts as sounding).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Play position in seconds within the clip.
    float time() const;
    void SetTime(float seconds);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    friend class AudioMixer;

    std::shared_ptr<AudioClip> clip_;
    AudioVoice voice_;
    double position_ = 0; // where the next Play starts, in clip frames
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool announced_ = false; // the mixer's newSources heard of it
};

} // namespace rt
