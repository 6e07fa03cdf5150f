/*
 * Works directly on the caller's sample buffers and keeps no state between calls. SynthSequencer
 * pans its mono pieces into one stereo loop, then runs the echo, the low-pass and the scaling to a
 * peak in that order; scaling comes last because both effects change the level. The buffers hold
 * interleaved frames, so the index of a sample is frame times channels plus channel.
 */
#include "Runtime/Audio/SynthMix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

void SynthMix::Add(std::vector<float>& dst, const std::vector<float>& src, std::size_t at, float gain) {
    if (dst.size() < at + src.size())
        dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[at + i] += src[i] * gain;
}

void SynthMix::AddPanned(std::vector<float>& stereo, const std::vector<float>& mono, float pan, float gain) {
    if (stereo.size() < mono.size() * 2)
        stereo.resize(mono.size() * 2, 0.0f);
    AddPanned(stereo.data(), mono.data(), mono.size(), pan, gain);
}

// Does not grow stereo: the caller provides 2 * frames floats. The sequencer's lanes call this at
// the same time on separate stretches of one buffer.
void SynthMix::AddPanned(float* stereo, const float* mono, std::size_t frames, float pan, float gain) {
    // Pan -1 to 1 becomes an angle from 0 to a quarter turn. At pan 0 both sides get 0.707 *
    // 1.414, about 1, so a centred sound keeps its level; hard right gives about 0 and 1.414.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    const float l = std::cos(angle) * std::numbers::sqrt2_v<float> * gain;
    const float r = std::sin(angle) * std::numbers::sqrt2_v<float> * gain;
    for (std::size_t i = 0; i < frames; ++i) {
        stereo[2 * i] += mono[i] * l;
        stereo[2 * i + 1] += mono[i] * r;
    }
}

float SynthMix::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void SynthMix::Normalize(std::vector<float>& samples, float peak) {
    const float current = Peak(samples);
    // Near silence would make the division below blow up.
    if (current <= 1e-9f)
        return;
    const float k = peak / current;
    for (float& s : samples)
        s *= k;
}

void SynthMix::FadeEdges(std::vector<float>& samples, int channels, std::size_t inFrames,
                         std::size_t outFrames) {
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    inFrames = std::min(inFrames, frames);
    outFrames = std::min(outFrames, frames);
    for (std::size_t f = 0; f < inFrames; ++f)
        for (int c = 0; c < channels; ++c)
            samples[f * channels + c] *= static_cast<float>(f) / static_cast<float>(inFrames);
    for (std::size_t f = 0; f < outFrames; ++f) {
        // Counts back from the last frame, which is multiplied by 0: with outFrames 4, the last
        // four frames get 0.75, 0.5, 0.25 and 0.
        const std::size_t at = frames - 1 - f;
        for (int c = 0; c < channels; ++c)
            samples[at * channels + c] *= static_cast<float>(f) / static_cast<float>(outFrames);
    }
}

void SynthMix::FoldTail(std::vector<float>& samples, int channels, std::size_t loopFrames) {
    const std::size_t loop = loopFrames * static_cast<std::size_t>(channels);
    if (loop == 0) {
        samples.clear();
        return;
    }
    if (samples.size() < loop)
        samples.resize(loop, 0.0f);
    // loop is a multiple of channels, so the remainder keeps each sample in its channel: with 3
    // stereo frames loop is 6, and sample 13 lands on 1.
    for (std::size_t i = loop; i < samples.size(); ++i)
        samples[i % loop] += samples[i];
    samples.resize(loop);
}

void SynthMix::LoopEcho(std::vector<float>& stereo, int sampleRate, float delaySeconds, float feedback,
                        float wet) {
    const std::size_t frames = stereo.size() / 2;
    // At least one frame, so the lines are never empty and head % delay is defined.
    const auto delay =
        static_cast<std::size_t>(std::max(1.0f, delaySeconds * static_cast<float>(sampleRate)));
    if (frames == 0 || wet <= 0)
        return;
    std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
    std::size_t head = 0;
    // In place: each frame's dry pair is read before it is overwritten, and the echo
    // only ever reads the delay lines.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t f = 0; f < frames; ++f) {
            const float dryL = stereo[2 * f];
            const float dryR = stereo[2 * f + 1];
            const float outL = lineL[head];
            const float outR = lineR[head];
            // Ping-pong: the echoes alternate left, right, left ...
            lineL[head] = 0.5f * (dryL + dryR) + outR * feedback;
            lineR[head] = outL * feedback;
            head = (head + 1) % delay;
            // The first pass only fills the delay lines and leaves the dry loop intact for the
            // second.
            if (pass == 1) {
                stereo[2 * f] = dryL + outL * wet;
                stereo[2 * f + 1] = dryR + outR * wet;
            }
        }
    }
}

void SynthMix::LoopLowPass(std::vector<float>& stereo, int sampleRate, float cutoffHz) {
    const std::size_t frames = stereo.size() / 2;
    if (frames == 0 || cutoffHz <= 0)
        return;
    const float a =
        1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(sampleRate));
    float l = 0, r = 0;
    // l and r carry over between passes, so the written pass starts from the filter's state at the
    // loop's end rather than from zero.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t f = 0; f < frames; ++f) {
            l += a * (stereo[2 * f] - l);
            r += a * (stereo[2 * f + 1] - r);
            if (pass == 1) {
                stereo[2 * f] = l;
                stereo[2 * f + 1] = r;
            }
        }
}

} // namespace rt
