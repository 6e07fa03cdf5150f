#pragma once
// Keeps the summed mix inside [-1, 1] without harsh clipping: a peak follower
// with instant attack and a slow release turns the whole mix down while it is too
// loud, and a soft knee rounds off what is left near full scale.
namespace rt {

class AudioLimiter final {
public:
    explicit AudioLimiter(int sampleRate = 44100) { Reset(sampleRate); }
    void Reset(int sampleRate);
    // Limits interleaved stereo frames in place; non-finite samples become silence.
    void Process(float* interleaved, int frames);
    float gain() const { return gain_; } // gain applied to the last frame

    static constexpr float kThreshold = 0.95f;
    static constexpr float kKnee = 0.85f;
    static constexpr float kReleaseSeconds = 0.15f;

private:
    float release_ = 0;
    float envelope_ = 0;
    float gain_ = 1;
};

} // namespace rt
