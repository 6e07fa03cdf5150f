#include "Runtime/Audio/AudioVoice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rt {

namespace {

float Decode(float s) { return s; }
float Decode(std::int16_t s) { return static_cast<float>(s) * AudioClip::kSixteenBitStep; }

// The inner loop for one channel layout. The arithmetic is the same per sample
// whatever the layout or gain, so the output does not depend on which loop ran.
template <int Channels, bool Silent, class T>
bool Mix(const T* data, std::size_t count, double& position, double step, float* out, int frames, float g,
         float gainStep, bool loop) {
    const double end = static_cast<double>(count);
    for (int i = 0; i < frames; ++i) {
        if (position >= end) { // a position set at the very end
            if (!loop)
                return false;
            position = std::fmod(position, end);
        }
        g += gainStep;
        if constexpr (!Silent) {
            const auto at = static_cast<std::size_t>(position);
            const float frac = static_cast<float>(position - static_cast<double>(at));
            // The frame after the last is the first when looping, so the seam is smooth.
            const std::size_t next = at + 1 < count ? at + 1 : (loop ? 0 : at);
            for (int ch = 0; ch < 2; ++ch) {
                const int c = Channels == 2 ? ch : 0;
                const float a = Decode(data[at * Channels + static_cast<std::size_t>(c)]);
                const float b = Decode(data[next * Channels + static_cast<std::size_t>(c)]);
                out[2 * i + ch] += g * (a + (b - a) * frac);
            }
        }
        position += step;
        if (position >= end) {
            if (!loop)
                return false;
            position = std::fmod(position, end);
        }
    }
    return true;
}

// A clip at the output rate, read from a whole frame at a steady gain and not
// reaching its end in this block: the interpolation weight is 0 throughout, so
// each output sample is the general loop's g * (a + (b - a) * 0), which is g * a
// (the mix never holds a negative zero to tell the two apart). Returns false when
// the block does not qualify.
template <class T>
bool MixSteady(const T* data, int channels, std::size_t count, double& position, double step, float* out,
               int frames, float g, float gainStep) {
    if (step != 1.0 || gainStep != 0.0f || position != std::floor(position) ||
        position + static_cast<double>(frames) >= static_cast<double>(count))
        return false;
    const auto at = static_cast<std::size_t>(position);
    const auto n = static_cast<std::size_t>(frames);
    if (channels == 2) {
        const T* src = data + 2 * at;
        for (std::size_t k = 0; k < 2 * n; ++k)
            out[k] += g * Decode(src[k]);
    } else {
        const T* src = data + at;
        for (std::size_t i = 0; i < n; ++i) {
            out[2 * i] += g * Decode(src[i]);
            out[2 * i + 1] += g * Decode(src[i]);
        }
    }
    position += static_cast<double>(frames);
    return true;
}

// Where the general loop ends for a step of one clip frame from a whole position,
// in one go: every sum it would make is a whole number, so exact, and it wraps or
// ends exactly when the sum reaches the end.
bool StepWhole(double& position, std::size_t count, int frames, bool loop) {
    if (frames <= 0)
        return true;
    const double end = static_cast<double>(count);
    double at = position;
    if (at >= end) {
        if (!loop)
            return false;
        at = std::fmod(at, end);
    }
    at += static_cast<double>(frames);
    if (at >= end) {
        if (!loop)
            return false;
        at = std::fmod(at, end);
    }
    position = at;
    return true;
}

} // namespace

void AudioVoice::Start(std::shared_ptr<AudioClip> clip, float gain) {
    clip_ = std::move(clip);
    lastGain_ = gain;
    waited_ = false;
    fresh_ = true;
}

void AudioVoice::Clear() {
    clip_.reset();
    position_ = 0;
    waited_ = false;
}

void AudioVoice::SetPosition(double frames) {
    const double end = clip_ ? static_cast<double>(clip_->frames()) : 0.0;
    position_ = std::clamp(frames, 0.0, end);
}

bool AudioVoice::Arrived() {
    if (clip_->ready()) {
        if (waited_) {
            // Late samples start from the start, faded in over the first block so
            // they begin without a click.
            waited_ = false;
            fresh_ = false;
            position_ = 0;
            lastGain_ = 0;
        }
        return true;
    }
    waited_ = true;
    return false;
}

void AudioVoice::StartAt(float gain) {
    if (fresh_)
        lastGain_ = gain;
    fresh_ = false;
}

bool AudioVoice::Playable() {
    if (clip_ && clip_->frames() > 0)
        return true;
    Clear();
    return false;
}

bool AudioVoice::Audible(float gain) {
    if (!clip_ || !Arrived() || clip_->frames() == 0)
        return false;
    return gain != 0.0f || (!fresh_ && lastGain_ != 0.0f);
}

bool AudioVoice::Render(float* out, int frames, int outputRate, float gain, bool loop) {
    if (!clip_) {
        Clear();
        return false;
    }
    if (!Arrived())
        return true; // holds its place at the start until the samples are here
    if (!Playable())
        return false;
    StartAt(gain);
    const AudioClip& clip = *clip_;
    const std::size_t count = clip.frames();
    const double step = static_cast<double>(clip.sampleRate()) / outputRate;
    const float gainStep = frames > 0 ? (gain - lastGain_) / static_cast<float>(frames) : 0.0f;
    // A voice at zero gain all through the block adds only zeros: it just moves on.
    const bool silent = gain == 0.0f && lastGain_ == 0.0f;
    const bool alive = clip.sixteenBit() ? MixBlock(clip.samples16().data(), clip.channels(), count, step,
                                                    out, frames, gainStep, silent, loop)
                                         : MixBlock(clip.samples().data(), clip.channels(), count, step, out,
                                                    frames, gainStep, silent, loop);
    if (!alive) {
        Clear();
        return false;
    }
    lastGain_ = gain;
    return true;
}

template <class T>
bool AudioVoice::MixBlock(const T* data, int channels, std::size_t count, double step, float* out, int frames,
                          float gainStep, bool silent, bool loop) {
    if (!silent && MixSteady(data, channels, count, position_, step, out, frames, lastGain_, gainStep))
        return true;
    return silent ? Mix<1, true>(data, count, position_, step, out, frames, lastGain_, gainStep, loop)
           : channels == 2
               ? Mix<2, false>(data, count, position_, step, out, frames, lastGain_, gainStep, loop)
               : Mix<1, false>(data, count, position_, step, out, frames, lastGain_, gainStep, loop);
}

bool AudioVoice::Step(int frames, int outputRate, float gain, bool loop) {
    if (!clip_) {
        Clear();
        return false;
    }
    if (!Arrived())
        return true;
    if (!Playable())
        return false;
    StartAt(gain);
    const std::size_t count = clip_->frames();
    const double step = static_cast<double>(clip_->sampleRate()) / outputRate;
    const bool alive = step == 1.0 && position_ == std::floor(position_)
                           ? StepWhole(position_, count, frames, loop)
                           : Mix<1, true>(static_cast<const float*>(nullptr), count, position_, step, nullptr,
                                          frames, 0.0f, 0.0f, loop);
    if (!alive) {
        Clear();
        return false;
    }
    lastGain_ = gain;
    return true;
}

bool AudioVoice::Advance(int frames, int outputRate, bool loop) {
    if (!clip_) {
        Clear();
        return false;
    }
    if (!Arrived())
        return true;
    if (!Playable())
        return false;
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
