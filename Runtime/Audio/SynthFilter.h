#pragma once
// A state-variable filter (trapezoidal, so it stays stable while its cutoff
// sweeps): low-, high- or band-pass with resonance.
namespace rt {

class SynthFilter final {
public:
    enum class Mode { LowPass, HighPass, BandPass };

    void Set(Mode mode, float cutoffHz, float resonance, float sampleRate);
    void SetCutoff(float cutoffHz); // keeps mode, resonance and rate
    float Process(float x);
    void Reset() { ic1_ = ic2_ = 0; }

private:
    Mode mode_ = Mode::LowPass;
    float cutoff_ = 1000, resonance_ = 0.707f, rate_ = 44100;
    float k_ = 1.41f, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

} // namespace rt
