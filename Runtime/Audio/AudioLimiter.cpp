#include "Runtime/Audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

} // namespace

void AudioLimiter::Reset(int sampleRate) {
    release_ = std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))));
    envelope_ = 0;
    gain_ = 1;
}

void AudioLimiter::Process(float* interleaved, int frames) {
    // Most blocks are finite and below the knee, and the envelope stays under the
    // threshold through them: the gain is then 1 and the samples pass unchanged,
    // so only the envelope needs following, exactly as the full loop would.
    float blockPeak = 0;
    bool finite = true;
    for (int i = 0; i < 2 * frames; ++i) {
        const float a = std::fabs(interleaved[i]);
        finite = finite && a <= std::numeric_limits<float>::max(); // false for infinities and NaN
        blockPeak = std::max(blockPeak, a);
    }
    if (finite && blockPeak <= kKnee && envelope_ <= kThreshold) {
        for (int i = 0; i < frames; ++i) {
            const float peak = std::max(std::fabs(interleaved[2 * i]), std::fabs(interleaved[2 * i + 1]));
            envelope_ = std::max(peak, envelope_ * release_);
        }
        if (frames > 0)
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
