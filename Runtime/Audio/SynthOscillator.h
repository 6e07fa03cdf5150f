#pragma once
// Basic waveforms for the generated sounds. Square and saw are band-limited with
// polyBLEP corrections, so high notes do not alias into harsh whistles. Noise is
// sampled and held at the oscillator's frequency (low frequencies give a coarse,
// crunchy noise for drums) from a seeded generator, so every render is the same.
#include <cstdint>

namespace rt {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
const char* ToString(Waveform wave);

class SynthOscillator final {
public:
    explicit SynthOscillator(Waveform wave = Waveform::Sine, std::uint32_t seed = 1);

    void SetPulseWidth(float width); // square duty cycle, kept in [0.05, 0.95]
    // The next sample at this frequency; the phase moves on. Within [-1, 1], except
    // narrow pulses, which are centred on zero and so peak up to 2 - 2 × width.
    float Next(float frequency, float sampleRate);

private:
    float NextNoise();

    Waveform wave_;
    double phase_ = 0;
    float duty_ = 0.5f;
    std::uint32_t noise_;
    float held_ = 0;
};

} // namespace rt
