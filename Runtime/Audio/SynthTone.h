#pragma once
// One synthesised note or effect: a waveform whose pitch glides from a start to
// an end frequency, shaped by an envelope, with optional vibrato, a detuned
// second oscillator for width, and a low-pass filter whose cutoff glides too.
#include "Runtime/Audio/SynthEnvelope.h"
#include "Runtime/Audio/SynthOscillator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

struct SynthTone {
    Waveform wave = Waveform::Square;
    float startHz = 440;
    float endHz = 440;      // glides exponentially (evenly in pitch)
    float glideSeconds = 0; // 0: the glide lasts the whole held time
    float held = 0.2f;      // seconds before the release begins
    SynthEnvelope envelope;
    float volume = 0.5f;
    float pulseWidth = 0.5f;
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    float detuneCents = 0;   // > 0 adds a second oscillator this far apart
    float cutoffStartHz = 0; // 0: no filter
    float cutoffEndHz = 0;   // 0: same as the start
    float resonance = 0.707f;
    std::uint32_t seed = 1;

    float length() const { return envelope.Length(held); }
    // Adds the tone into a mono buffer from frame `at`, growing it if needed.
    void RenderInto(std::vector<float>& mono, std::size_t at, int sampleRate) const;
    // Adds frames [from, to) of the tone (cut at its end) into out[0 .. to - from):
    // the same samples RenderInto adds there.
    void RenderPart(float* out, std::size_t from, std::size_t to, int sampleRate) const;
    std::size_t Frames(int sampleRate) const; // how many frames RenderInto adds
    std::vector<float> Render(int sampleRate) const;
};

} // namespace rt
