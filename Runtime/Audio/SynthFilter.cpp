/*
 * Turns cutoff and resonance into a few gains, then feeds each sample through two integrator
 * states from which the low, band and high outputs are all read.
 */
#include "Runtime/Audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

void SynthFilter::Set(Mode mode, float cutoffHz, float resonance, float sampleRate) {
    mode_ = mode;
    resonance_ = std::max(resonance, 0.1f);
    rate_ = sampleRate;
    SetCutoff(cutoffHz);
}

void SynthFilter::SetCutoff(float cutoffHz) {
    // Held below half the rate, where the tangent runs off to infinity: at 44100 Hz the ceiling is
    // 19845 Hz.
    cutoff_ = std::clamp(cutoffHz, 10.0f, rate_ * 0.45f);
    const float g = std::tan(std::numbers::pi_v<float> * cutoff_ / rate_);
    k_ = 1.0f / resonance_;
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float SynthFilter::Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode_) {
    case Mode::LowPass:
        return v2;
    case Mode::HighPass:
        return x - k_ * v1 - v2;
    case Mode::BandPass:
        return v1;
    }
    return v2;
}

} // namespace rt
