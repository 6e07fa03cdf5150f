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
// Waking the mixing thread costs the frame about what mixing this many plain
// voices does (bench/AudioBench: a wake-up is some microseconds, a voice about
// one a frame), so a smaller block is mixed at once on the frame's own thread.
// Either way the same copies are mixed by the same code in the same order.
constexpr std::size_t kVoicesWorthAHandOver = 6;
} // namespace

AudioMixer::AudioMixer() : worker_([this] { MixBlock(); }) {
    output_.Open(AudioOutputConfig{});
    limiter_.Reset(output_.config().sampleRate);
}

AudioMixer::~AudioMixer() = default; // the worker goes first and finishes the block in flight

const AudioOutput& AudioMixer::output() {
    WaitForMix();
    return output_;
}

void AudioMixer::WaitForMix() {
    worker_.Wait();
    inFlight_.voices.clear(); // lets go of its clips here, at a fixed point of the frame
}

void AudioMixer::SetDevicePaused(bool paused) {
    WaitForMix(); // the block in flight is delivered before the device changes
    output_.SetPaused(paused);
}

void AudioMixer::WaitForRoom(float seconds) {
    WaitForMix();
    const double frames = std::min(seconds, kMaxFrameSeconds) * output_.config().sampleRate;
    output_.WaitForRoom(static_cast<int>(std::ceil(frames)));
}

void AudioMixer::Drain() {
    WaitForMix();
    output_.Drain();
}

void AudioMixer::Reconfigure(const AudioOutputConfig& config) {
    // Re-opening drops what the device has queued: the same configuration again
    // keeps the open output, so a scene that asks for it causes no gap.
    if (config.Sanitized() == output_.config() &&
        (output_.mode() != AudioOutputMode::None || !config.openDevice))
        return;
    WaitForMix(); // the block in flight goes out on the old output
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
    WaitForMix();
    capturing_ = true;
    captured_.clear();
}

std::vector<float> AudioMixer::TakeCaptured() {
    WaitForMix();
    std::vector<float> out;
    out.swap(captured_);
    return out;
}

bool AudioMixer::Hear(AudioVoice& voice, float gain, bool loop, int frames, int rate) {
    if (voice.Audible(gain))
        next_.voices.push_back({.voice = voice, .hold = voice.clip(), .gain = gain, .loop = loop});
    return voice.Step(frames, rate, gain, loop);
}

void AudioMixer::MixFrames(int frames) {
    if (frames <= 0)
        return;
    const int rate = output_.config().sampleRate;
    const int cap = output_.config().voices;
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
        if (exact && s.clip_ && !s.clip_->ready()) {
            if (output_.holdsForSamples()) {
                WaitForMix(); // the block in flight queues its sound first
                output_.Hold();
            }
            s.clip_->WaitUntilReady();
        }
        ++playing;
        const bool alive = heard < cap
                               ? (++heard, Hear(s.voice_, s.mute ? 0.0f : s.volume_, s.loop, frames, rate))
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
            Hear(it->voice, owner.mute ? 0.0f : it->gain, false, frames, rate);
        } else {
            it->voice.Advance(frames, rate, false);
        }
    }
    lastPlaying_ = playing;
    lastHeard_ = heard;
    framesMixed_ += frames;

    next_.frames = frames;
    next_.sampleRate = rate;
    next_.capture = capturing_;
    WaitForMix();
    std::swap(next_, inFlight_);
    // A held output takes this block from this thread before it goes on.
    if (inFlight_.voices.size() >= kVoicesWorthAHandOver && !output_.held()) {
        worker_.Start();
        return;
    }
    MixBlock();
    inFlight_.voices.clear();
    output_.ReleaseOnceFed();
}

void AudioMixer::MixBlock() {
    const int frames = inFlight_.frames;
    mix_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    for (AudioBlock::Voice& v : inFlight_.voices)
        v.voice.Render(mix_.data(), frames, inFlight_.sampleRate, v.gain, v.loop);
    limiter_.Process(mix_.data(), frames);
    output_.Submit(mix_.data(), frames);
    if (inFlight_.capture)
        captured_.insert(captured_.end(), mix_.begin(), mix_.end());
}

} // namespace rt
