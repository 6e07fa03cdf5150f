/*
 * Each call to Next reads the waveform at the current phase, a fraction of a cycle in [0, 1), then
 * moves the phase on by frequency over sample rate. The jumps of saw and square are rounded off by
 * PolyBlep, and noise takes its values from a small xorshift generator.
 */
#include "Runtime/Audio/SynthOscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

namespace {

// Smooths the jump of a naive waveform at phase t (in [0, 1)) for a phase step dt.
float PolyBlep(double t, double dt) {
    // The correction climbs from 0 to 1 over the step before the jump, then from -1 back to 0 over
    // the step after it. Subtracted from a saw, it brings both sides of the jump to 0.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

} // namespace

const char* ToString(Waveform wave) {
    switch (wave) {
    case Waveform::Sine:
        return "Sine";
    case Waveform::Square:
        return "Square";
    case Waveform::Triangle:
        return "Triangle";
    case Waveform::Saw:
        return "Saw";
    case Waveform::Noise:
        return "Noise";
    }
    return "?";
}

// A xorshift state of 0 would stay 0 for good, so that seed becomes 1.
SynthOscillator::SynthOscillator(Waveform wave, std::uint32_t seed) : wave_(wave), noise_(seed ? seed : 1) {}

void SynthOscillator::SetPulseWidth(float width) { duty_ = std::clamp(width, 0.05f, 0.95f); }

float SynthOscillator::NextNoise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

float SynthOscillator::Next(float frequency, float sampleRate) {
    // At most half a cycle per sample, so one subtraction is enough to wrap the phase below.
    const double dt = std::clamp(static_cast<double>(frequency) / sampleRate, 0.0, 0.5);
    const double t = phase_;
    float out = 0.0f;
    switch (wave_) {
    case Waveform::Sine:
        out = static_cast<float>(std::sin(2.0 * std::numbers::pi * t));
        break;
    case Waveform::Saw:
        out = static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, dt);
        break;
    case Waveform::Square: {
        out = t < duty_ ? 1.0f : -1.0f;
        out += PolyBlep(t, dt);
        // Phase since the falling edge, wrapped: with a duty of 0.25, t = 0.1 gives 0.85.
        double fall = t - duty_;
        if (fall < 0)
            fall += 1.0;
        out -= PolyBlep(fall, dt);
        out -= 2.0f * duty_ - 1.0f; // a narrow pulse has a mean; take it out
        break;
    }
    case Waveform::Triangle:
        out = static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
        break;
    case Waveform::Noise:
        if (t + dt >= 1.0 || dt >= 0.5 || phase_ == 0.0)
            held_ = NextNoise();
        out = held_;
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0)
        phase_ -= 1.0;
    return out;
}

} // namespace rt
