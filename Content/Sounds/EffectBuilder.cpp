/*
 * Collects tones in one growing mono buffer and turns it into a clip. Add and Bell return the
 * builder so that calls can be chained, and their start times, not the call order, place the
 * sounds. Finish hands the buffer over, so it is the last call on a builder.
 */
#include "Content/Sounds/EffectBuilder.h"

#include "Content/Sounds/GameSounds.h"
#include "Runtime/Audio/SynthMix.h"
#include "Runtime/Audio/SynthSequencer.h"

namespace game {

namespace {
constexpr int kRate = GameSounds::kSampleRate;
} // namespace

EffectBuilder& EffectBuilder::Add(const rt::SynthTone& tone, float atSeconds) {
    tone.RenderInto(mono_, static_cast<std::size_t>(atSeconds * kRate), kRate);
    return *this;
}

EffectBuilder& EffectBuilder::Bell(float hz, float at, float volume, float ring) {
    const float partials[][2] = {{1.0f, 1.0f}, {2.76f, 0.35f}, {5.4f, 0.12f}, {2.0f, 0.25f}};
    int i = 0;
    for (const auto& p : partials) {
        // Ring is divided by 1, 2.5, 4 and 5.5 in table order, so a ring of 0.7 s gives 0.7, 0.28,
        // 0.175 and about 0.127 s. Reordering the table changes which partial lasts.
        const float r = ring / (1.0f + static_cast<float>(i++) * 1.5f);
        Add(Tone(rt::Waveform::Sine, hz * p[0], hz * p[0], 0.003f, {0.002f, 0.0f, 1.0f, r}, volume * p[1]),
            at);
    }
    return *this;
}

std::shared_ptr<rt::AudioClip> EffectBuilder::Finish(const char* name, float peak) {
    rt::SynthMix::Normalize(mono_, peak);
    rt::SynthMix::FadeEdges(mono_, 1, kRate / 1000, kRate / 200);
    return rt::AudioClip::FromSamples(name, 1, kRate, std::move(mono_));
}

// Settings not listed here, such as vibrato, cutoff and seed, keep their SynthTone defaults until
// the caller changes them.
rt::SynthTone EffectBuilder::Tone(rt::Waveform wave, float startHz, float endHz, float held,
                                  rt::SynthEnvelope env, float volume) {
    rt::SynthTone t;
    t.wave = wave;
    t.startHz = startHz;
    t.endHz = endHz;
    t.held = held;
    t.envelope = env;
    t.volume = volume;
    return t;
}

// A name that can't be read gives 440 Hz and no error, so a misspelt note plays as A4.
float EffectBuilder::Hz(const char* note) { return rt::SynthSequencer::NoteFrequency(note).value_or(440.0f); }

} // namespace game
