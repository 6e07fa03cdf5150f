#pragma once
// Mixes every playing source and one-shot into stereo float frames, limits the
// sum, and pushes it to the output. It runs at the end of each host frame and
// mixes as many frames as the frame's unscaled time step covers, rounded (the
// remainder carries to the next frame), so what is heard, and every source's play
// position, follows the frames: headless runs are deterministic and can capture
// the mixed sound.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioLimiter.h"
#include "Runtime/Audio/AudioOutput.h"
#include "Runtime/Audio/AudioVoice.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Host.h"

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
    const AudioOutput& output() const { return output_; }
    // Re-opens the output with a new configuration; sources keep playing from
    // where they were. The configuration already in use changes nothing.
    void Reconfigure(const AudioOutputConfig& config);

    // Mixes and delivers this many frames now (EndFrame does it once a frame).
    void MixFrames(int frames);

    // Headless pull: while capturing, every mixed frame is also kept here
    // (interleaved stereo at config().sampleRate), whatever the device does.
    void StartCapture();
    void StopCapture() { capturing_ = false; }
    bool capturing() const { return capturing_; }
    std::vector<float> TakeCaptured();

    int voicesPlaying() const { return lastPlaying_; } // in the last mix, heard or not
    int voicesHeard() const { return lastHeard_; }
    long framesMixed() const { return framesMixed_; }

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

    AudioOutput output_;
    AudioLimiter limiter_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<OneShot> oneShots_;
    std::vector<float> mix_;
    std::vector<float> captured_;
    double carry_ = 0;
    long framesMixed_ = 0;
    int lastPlaying_ = 0;
    int lastHeard_ = 0;
    bool capturing_ = false;
};

} // namespace rt
