#pragma once
// Mixes every playing source and one-shot into stereo float frames, limits the
// sum, and pushes it to the output. At the end of each host frame it takes as
// many frames as the frame's unscaled time step covers, rounded (the remainder
// carries to the next frame), so what is heard, and every source's play position,
// follows the frames: headless runs are deterministic and can capture the mix.
//
// The main thread moves the voices on without reading a sample (positions, ends,
// gains: all that game code reads back) and copies the heard ones into the frame's
// block. A block of many voices goes to the mixer's own thread, which adds up their
// samples, limits and delivers it while the next frame runs; a small one is mixed
// at once, as handing it over would cost more. The next block, a capture read, the
// output's figures, a new configuration and the host's end each wait for the block
// in flight first.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioLimiter.h"
#include "Runtime/Audio/AudioOutput.h"
#include "Runtime/Audio/AudioVoice.h"
#include "Runtime/Audio/Internal/AudioBlock.h"
#include "Runtime/Audio/Internal/AudioMixWorker.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class AudioSource;

class AudioMixer final : public HostModule {
public:
    AudioMixer(); // opens the output with the default configuration
    ~AudioMixer() override;

    int order() const override { return 1000; } // last: everything this frame changed is heard
    void EndFrame() override;

    const AudioOutputConfig& config() const { return output_.config(); }
    // Waits for the block in flight: the output's figures then count it.
    const AudioOutput& output();
    // Re-opens the output with a new configuration; sources keep playing from
    // where they were. The configuration already in use changes nothing.
    void Reconfigure(const AudioOutputConfig& config);
    // The app in the background: the device is silent, mixing goes on.
    void SetDevicePaused(bool paused);

    // Moves every voice on by this many frames and mixes them, or starts the
    // mixing thread on them (EndFrame does it once a frame).
    void MixFrames(int frames);
    // Returns once the block in flight has been mixed and delivered.
    void WaitForMix();
    // A loop faster than real time keeps pace with a device that plays in real
    // time (AudioOutput::paced): this waits until the device has room for the
    // sound of a frame this long, so none is dropped. At once for other outputs.
    void WaitForRoom(float seconds);
    // Waits until the device has played everything mixed (before it closes).
    void Drain();

    // Headless pull: while capturing, every mixed frame is also kept here
    // (interleaved stereo at config().sampleRate), whatever the device does.
    void StartCapture();
    void StopCapture() { capturing_ = false; } // the block in flight is still kept
    bool capturing() const { return capturing_; }
    std::vector<float> TakeCaptured();

    int voicesPlaying() const { return lastPlaying_; } // in the last mix, heard or not
    int voicesHeard() const { return lastHeard_; }
    long framesMixed() const { return framesMixed_; }

    // Every source once, when it first becomes live, before its play-on-creation
    // starts it: a listener can set its volume before anything plays on it.
    Signal<AudioSource&>& newSources() { return newSources_; }

    // Called by AudioSource.
    void Attach(AudioSource& source);
    void AddOneShot(AudioSource& owner, std::shared_ptr<AudioClip> clip, float gain);
    void StopOneShots(const AudioSource& owner);
    bool HasOneShots(const AudioSource& owner) const;

    static constexpr float kMaxFrameSeconds = 0.25f; // longest stretch one frame mixes

private:
    struct OneShot {
        Ref<AudioSource> owner;
        AudioVoice voice;
        float gain = 1;
    };

    // Moves a voice on; a heard one that sounds joins the next block as it was.
    bool Hear(AudioVoice& voice, float gain, bool loop, int frames, int rate);
    void MixBlock(); // the block in flight: on the mixing thread, or at once for a small one

    // Main thread.
    std::vector<Ref<AudioSource>> sources_;
    std::vector<OneShot> oneShots_;
    AudioBlock next_;
    double carry_ = 0;
    long framesMixed_ = 0;
    int lastPlaying_ = 0;
    int lastHeard_ = 0;
    bool capturing_ = false;
    Signal<AudioSource&> newSources_;

    // The mixing thread's while a block is in flight; the main thread touches them
    // only after WaitForMix, but for reading the output's configuration, which
    // changes only after it.
    AudioOutput output_;
    AudioLimiter limiter_;
    AudioBlock inFlight_;
    std::vector<float> mix_;
    std::vector<float> captured_;

    AudioMixWorker worker_; // last: its thread ends before anything it uses
};

} // namespace rt
