/*
 * Adds one synthesised tone into a float buffer, on top of whatever is already there. RenderInto
 * makes room and passes the whole tone to RenderPart, which does the synthesis, and Render is the
 * same on an empty buffer. All state is local to RenderPart, so each call starts the tone afresh.
 */
#include "Runtime/Audio/SynthTone.h"

#include "Runtime/Audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

std::size_t SynthTone::Frames(int sampleRate) const {
    return static_cast<std::size_t>(std::ceil(length() * static_cast<float>(sampleRate)));
}

void SynthTone::RenderInto(std::vector<float>& mono, std::size_t at, int sampleRate) const {
    const std::size_t count = Frames(sampleRate);
    if (mono.size() < at + count)
        mono.resize(at + count, 0.0f);
    RenderPart(mono.data() + at, 0, count, sampleRate);
}

// When `from` is at or past the tone's end, the clamped `to` keeps the loop from adding anything.
void SynthTone::RenderPart(float* out, std::size_t from, std::size_t to, int sampleRate) const {
    const float rate = static_cast<float>(sampleRate);
    to = std::min(to, Frames(sampleRate));
    SynthOscillator a(wave, seed);
    SynthOscillator b(wave, seed * 2654435761u + 1);
    a.SetPulseWidth(pulseWidth);
    b.SetPulseWidth(pulseWidth);
    const bool filtered = cutoffStartHz > 0;
    const float cutoffEnd = cutoffEndHz > 0 ? cutoffEndHz : cutoffStartHz;
    const bool cutoffMoves = filtered && cutoffEnd != cutoffStartHz;
    SynthFilter filter;
    if (filtered)
        filter.Set(SynthFilter::Mode::LowPass, cutoffStartHz, resonance, rate);
    // The floor keeps t / glide from becoming 0 / 0 when held is zero.
    const float glide = glideSeconds > 0 ? glideSeconds : std::max(held, 1e-4f);
    // Measured in octaves: 440 to 880 Hz gives 1, so halfway through the glide hz is 440 * 2^0.5,
    // about 622.
    const float pitchRatio = std::log2(std::max(endHz, 1.0f) / std::max(startHz, 1.0f));
    const float detune = std::exp2(detuneCents / 1200.0f);
    const float span = std::max(length(), 1e-4f);
    // The oscillators and the filter carry state, so the frames before `from` are
    // made too, only not added.
    for (std::size_t i = 0; i < to; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float level = envelope.Level(t, held);
        const float g = std::min(t / glide, 1.0f);
        float hz = std::max(startHz, 1.0f) * std::exp2(pitchRatio * g);
        if (vibratoSemitones > 0)
            hz *= std::exp2(vibratoSemitones / 12.0f *
                            std::sin(2.0f * std::numbers::pi_v<float> * vibratoHz * t));
        float s = a.Next(hz, rate);
        if (detuneCents > 0)
            s = 0.5f * (s + b.Next(hz * detune, rate));
        if (filtered) {
            // i counts from the tone's start, not from `from`, so the cutoff steps fall on the
            // same frames in every part. From 800 to 200 Hz, the middle of the span gives 800 *
            // 0.25^0.5 = 400.
            if (cutoffMoves && i % 32 == 0)
                filter.SetCutoff(cutoffStartHz * std::pow(cutoffEnd / cutoffStartHz, t / span));
            s = filter.Process(s);
        }
        if (i >= from)
            out[i - from] += s * level * volume;
    }
}

std::vector<float> SynthTone::Render(int sampleRate) const {
    std::vector<float> out;
    RenderInto(out, 0, sampleRate);
    return out;
}

} // namespace rt
