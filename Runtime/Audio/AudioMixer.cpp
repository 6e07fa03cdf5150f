#include "Runtime/Audio/AudioMixer.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// One-shots beyond this many times the voice cap are dropped, oldest first, so a
// flood of effects cannot grow the list without bound.
constexpr std::size_t kOneShotsPerVoice = 4;
} // namespace

AudioMixer::AudioMixer() {
    output_.Open(AudioOutputConfig{});
    limiter_.Reset(output_.config().sampleRate);
}

AudioMixer::~AudioMixer() = default;

void AudioMixer::Reconfigure(const AudioOutputConfig& config) {
    // Re-opening drops what the device has queued: the same configuration again
    // keeps the open output, so a scene that asks for it causes no gap.
    if (config.Sanitized() == output_.config() &&
        (output_.mode() != AudioOutputMode::None || !config.openDevice))
        return;
    output_.Open(config);
    limiter_.Reset(output_.config().sampleRate);
    carry_ = 0;
}

void AudioMixer::EndFrame() {
    const int rate = output_.config().sampleRate;
    carry_ += static_cast<double>(std::min(Time::unscaledDeltaTime(), kMaxFrameSeconds)) * rate;
    // Rounded, with the remainder (possibly negative) carried: a 0.02 s step in
    // float is a hair short of 882 frames at 44.1 kHz and must still give 882.
    const double whole = std::round(carry_);
    carry_ -= whole;
    MixFrames(static_cast<int>(whole));
}

void AudioMixer::Attach(AudioSource& source) {
    Ref<AudioSource> ref(source);
    if (std::find(sources_.begin(), sources_.end(), ref) == sources_.end())
        sources_.push_back(ref);
}

void AudioMixer::AddOneShot(AudioSource& owner, std::shared_ptr<AudioClip> clip, float gain) {
    OneShot shot;
    shot.owner = Ref<AudioSource>(owner);
    shot.voice.Start(std::move(clip), owner.mute ? 0.0f : gain);
    shot.gain = gain;
    oneShots_.push_back(std::move(shot));
    const std::size_t cap = kOneShotsPerVoice * static_cast<std::size_t>(output_.config().voices);
    if (oneShots_.size() > cap)
        oneShots_.erase(oneShots_.begin(),
                        oneShots_.begin() + static_cast<std::ptrdiff_t>(oneShots_.size() - cap));
}

void AudioMixer::StopOneShots(const AudioSource& owner) {
    const HandleId id = owner.handleId();
    std::erase_if(oneShots_, [&](const OneShot& s) { return s.owner.id() == id; });
}

bool AudioMixer::HasOneShots(const AudioSource& owner) const {
    const HandleId id = owner.handleId();
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return s.owner.id() == id && s.voice.active(); });
}

void AudioMixer::StartCapture() {
    capturing_ = true;
    captured_.clear();
}

std::vector<float> AudioMixer::TakeCaptured() {
    std::vector<float> out;
    out.swap(captured_);
    return out;
}

void AudioMixer::MixFrames(int frames) {
    if (frames <= 0)
        return;
    const int rate = output_.config().sampleRate;
    const int cap = output_.config().voices;
    mix_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    int playing = 0;
    int heard = 0;

    // Sources in the order they first played, then one-shots newest first: when
    // more voices play than the cap, the oldest effects go quiet, not the music.
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    // A capture or the disk driver must hear the same stream in every run: there a
    // clip still being made is waited for instead of starting whenever it arrives.
    const bool exact = capturing_ || output_.driver() == "disk";
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource& s = *ref;
        if (!s.playing_ || s.paused_)
            continue;
        if (exact && s.clip_)
            s.clip_->WaitUntilReady();
        ++playing;
        const bool alive =
            heard < cap
                ? (++heard, s.voice_.Render(mix_.data(), frames, rate, s.mute ? 0.0f : s.volume_, s.loop))
                : s.voice_.Advance(frames, rate, s.loop);
        if (!alive) {
            s.playing_ = false;
            s.position_ = 0;
        }
    }
    std::erase_if(oneShots_, [](const OneShot& o) { return !o.owner || !o.voice.active(); });
    for (auto it = oneShots_.rbegin(); it != oneShots_.rend(); ++it) {
        const AudioSource& owner = *it->owner;
        if (owner.paused_)
            continue;
        ++playing;
        if (heard < cap) {
            ++heard;
            it->voice.Render(mix_.data(), frames, rate, owner.mute ? 0.0f : it->gain, false);
        } else {
            it->voice.Advance(frames, rate, false);
        }
    }
    lastPlaying_ = playing;
    lastHeard_ = heard;

    limiter_.Process(mix_.data(), frames);
    output_.Submit(mix_.data(), frames);
    if (capturing_)
        captured_.insert(captured_.end(), mix_.begin(), mix_.end());
    framesMixed_ += frames;
}

} // namespace rt
