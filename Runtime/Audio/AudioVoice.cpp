#include "Runtime/Audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace rt {

void AudioVoice::Start(std::shared_ptr<AudioClip> clip, float gain) {
    clip_ = std::move(clip);
    lastGain_ = gain;
}

void AudioVoice::Clear() {
    clip_.reset();
    position_ = 0;
}

void AudioVoice::SetPosition(double frames) {
    const double end = clip_ ? static_cast<double>(clip_->frames()) : 0.0;
    position_ = std::clamp(frames, 0.0, end);
}

bool AudioVoice::Render(float* out, int frames, int outputRate, float gain, bool loop) {
    if (!clip_ || clip_->frames() == 0) {
        Clear();
        return false;
    }
    const AudioClip& clip = *clip_;
    const std::size_t count = clip.frames();
    const double end = static_cast<double>(count);
    const double step = static_cast<double>(clip.sampleRate()) / outputRate;
    const float gainStep = frames > 0 ? (gain - lastGain_) / static_cast<float>(frames) : 0.0f;
    float g = lastGain_;
    for (int i = 0; i < frames; ++i) {
        if (position_ >= end) { // a position set at the very end
            if (!loop) {
                Clear();
                return false;
            }
            position_ = std::fmod(position_, end);
        }
        g += gainStep;
        const auto at = static_cast<std::size_t>(position_);
        const float frac = static_cast<float>(position_ - static_cast<double>(at));
        // The frame after the last is the first when looping, so the seam is smooth.
        const std::size_t next = at + 1 < count ? at + 1 : (loop ? 0 : at);
        for (int ch = 0; ch < 2; ++ch) {
            const float a = clip.Sample(at, ch);
            const float b = clip.Sample(next, ch);
            out[2 * i + ch] += g * (a + (b - a) * frac);
        }
        position_ += step;
        if (position_ >= end) {
            if (!loop) {
                Clear();
                return false;
            }
            position_ = std::fmod(position_, end);
        }
    }
    lastGain_ = gain;
    return true;
}

bool AudioVoice::Advance(int frames, int outputRate, bool loop) {
    if (!clip_ || clip_->frames() == 0) {
        Clear();
        return false;
    }
    const double end = static_cast<double>(clip_->frames());
    position_ += static_cast<double>(frames) * clip_->sampleRate() / outputRate;
    if (position_ >= end) {
        if (!loop) {
            Clear();
            return false;
        }
        position_ = std::fmod(position_, end);
    }
    return true;
}

} // namespace rt
