#include "Runtime/Audio/AudioLimiter.h"

#include "Runtime/Core/BitCast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rt {

namespace {

// Identity below the knee; above it a tanh curve with matching slope that never
// reaches 1.
float SoftKnee(float x) {
    const float a = std::fabs(x);
    if (a <= AudioLimiter::kKnee)
        return x;
    const float room = 1.0f - AudioLimiter::kKnee;
    const float y = AudioLimiter::kKnee + room * std::tanh((a - AudioLimiter::kKnee) / room);
    return std::copysign(std::min(y, 1.0f), x);
}

// The largest magnitude in the block as a bit pattern: for floats without their
// sign, integer order is value order and every infinity or NaN lies above the
// largest finite value. Integer maxima are exact in any order, so the loop runs
// on several lanes at once where a float maximum would wait on each step.
std::uint32_t PeakBits(const float* samples, int count) {
    std::uint32_t peak = 0;
    for (int i = 0; i < count; ++i)
        peak = std::max(peak, rt::BitCast<std::uint32_t>(samples[i]) & 0x7fffffffu);
    return peak;
}

} // namespace

void AudioLimiter::Reset(int sampleRate) {
    release_ = std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))));
    envelope_ = 0;
    gain_ = 1;
}

void AudioLimiter::Process(float* interleaved, int frames) {
    // Most blocks are finite and below the knee, and the envelope is at or under
    // the threshold as they start: the gain is then 1 throughout and the samples
    // pass unchanged. Nor need the envelope be followed through them: while it is
    // at or under the threshold its value changes nothing (the gain stays 1), and
    // the first sample that takes it above sets it to that sample's peak, whatever
    // came before. Keeping it at or under the threshold, at the most it could be,
    // is enough for what every later block gives.
    if (frames <= 0)
        return;
    const std::uint32_t peakBits = PeakBits(interleaved, 2 * frames);
    if (peakBits <= rt::BitCast<std::uint32_t>(kKnee) && envelope_ <= kThreshold) {
        const float decayed = envelope_ * std::pow(release_, static_cast<float>(frames));
        envelope_ = std::max(rt::BitCast<float>(peakBits), decayed);
        gain_ = 1.0f;
        return;
    }
    for (int i = 0; i < frames; ++i) {
        float& l = interleaved[2 * i];
        float& r = interleaved[2 * i + 1];
        if (!std::isfinite(l))
            l = 0;
        if (!std::isfinite(r))
            r = 0;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        envelope_ = std::max(peak, envelope_ * release_);
        gain_ = envelope_ > kThreshold ? kThreshold / envelope_ : 1.0f;
        l = SoftKnee(l * gain_);
        r = SoftKnee(r * gain_);
    }
}

} // namespace rt
