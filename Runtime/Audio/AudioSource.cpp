/*
 * Controls the voice that plays a source's clip, and through the mixer the one-shots the source
 * owns. The play position is read from voice_ while the source plays and from position_ while it
 * is stopped or paused, so Pause copies it out and Play puts it back. The mixer reads this state
 * at each mix, moves the voice on, and resets playing_ and position_ when the voice ends.
 */
#include "Runtime/Audio/AudioSource.h"

#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"

#include <algorithm>

namespace rt {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_)
        return;
    // Only the clip stops: one-shots already started on this source play on.
    playing_ = false;
    position_ = 0;
    voice_.Clear();
    // One-shots obey paused_ too, so clearing it while some remain would set them going again.
    const AudioMixer* mixer = Host::Exists() ? Host::Current().FindModule<AudioMixer>() : nullptr;
    if (!mixer || !mixer->HasOneShots(*this))
        paused_ = false;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on the inactive object '{0}'", object().name());
        return;
    }
    if (!clip_)
        return;
    // A playing source restarts from the beginning; a paused one goes on from where Pause left it,
    // a stopped one from any position given to SetTime.
    if (playing_ && !paused_)
        position_ = 0;
    const float gain = mute ? 0.0f : volume_;
    voice_.Start(clip_, gain);
    voice_.SetPosition(position_);
    playing_ = true;
    paused_ = false;
    Host::Current().Module<AudioMixer>().Attach(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip)
        return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on the inactive object '{0}'", object().name());
        return;
    }
    // The gain is fixed here, so a later SetVolume leaves this one-shot alone. Volume 0.5 with
    // scale 1.5 gives 0.75; a negative scale gives 0.
    Host::Current().Module<AudioMixer>().AddOneShot(*this, clip, volume_ * std::max(volumeScale, 0.0f));
}

void AudioSource::Pause() {
    if (!isPlaying())
        return;
    paused_ = true;
    if (playing_)
        position_ = voice_.position();
}

bool AudioSource::isPlaying() const {
    if (paused_)
        return false;
    if (playing_)
        return true;
    const AudioMixer* mixer = Host::Exists() ? Host::Current().FindModule<AudioMixer>() : nullptr;
    return mixer && mixer->HasOneShots(*this);
}

// The mixer skips a paused voice, so it still stands where it stopped and needs no restart.
void AudioSource::Resume() { paused_ = false; }

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    voice_.Clear();
    if (Host::Exists())
        if (AudioMixer* mixer = Host::Current().FindModule<AudioMixer>())
            mixer->StopOneShots(*this);
}

float AudioSource::time() const {
    if (!clip_ || !clip_->ready())
        return 0.0f; // a clip still being made starts from its start
    const double frames = playing_ && !paused_ ? voice_.position() : position_;
    return static_cast<float>(frames / clip_->sampleRate());
}

void AudioSource::SetTime(float seconds) {
    if (!clip_ || !clip_->ready())
        return;
    // Positions count the clip's own frames: 0.5 s at 44100 Hz is 22050, and a time past the end
    // is held to frames().
    const double frames = std::clamp(static_cast<double>(seconds) * clip_->sampleRate(), 0.0,
                                     static_cast<double>(clip_->frames()));
    position_ = frames;
    if (playing_)
        voice_.SetPosition(frames);
}

void AudioSource::WhenEnabled() {
    // Heard of before it plays: a voice starts at the volume it first plays with.
    if (!announced_ && Host::Exists()) {
        // Set even when no mixer is found, so a source is announced at most once.
        announced_ = true;
        // No mixer yet means no one listening yet.
        if (AudioMixer* mixer = Host::Current().FindModule<AudioMixer>())
            mixer->newSources().Emit(*this);
    }
    // Acts at each enabling, not just the first.
    if (playOnCreation && clip_)
        Play();
}

void AudioSource::WhenDisabled() { Stop(); }

void AudioSource::WhenDestroyed() { Stop(); }

} // namespace rt
