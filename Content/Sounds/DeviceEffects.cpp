/*
 * Renders three clips from synthesised tones. Each recipe starts with an empty mono buffer,
 * describes its layers through Tone, places them by start time in seconds through Add, and ends
 * with Finish, which takes the samples over. Volumes in a recipe set the balance between layers,
 * while the peak given to Finish sets the level of the whole clip.
 */
#include "Content/Sounds/DeviceEffects.h"

#include "Content/Sounds/GameSounds.h"
#include "Runtime/Audio/SynthMix.h"
#include "Runtime/Audio/SynthTone.h"

#include <utility>
#include <vector>

namespace game {

namespace {

using rt::SynthEnvelope;
using rt::SynthTone;
using rt::Waveform;

constexpr int kRate = GameSounds::kSampleRate;

SynthTone Tone(Waveform wave, float startHz, float endHz, float held, SynthEnvelope env, float volume) {
    SynthTone t;
    t.wave = wave;
    t.startHz = startHz;
    t.endHz = endHz;
    t.held = held;
    t.envelope = env;
    t.volume = volume;
    return t;
}

// Levelling comes before fading, so the fades can only lower samples and never push them past the
// peak. The fade lengths are counts of samples: a thousandth of the rate is 1 ms, a two-hundredth
// is 5 ms.
std::shared_ptr<rt::AudioClip> Finish(std::vector<float> mono, const char* name, float peak) {
    rt::SynthMix::Normalize(mono, peak);
    rt::SynthMix::FadeEdges(mono, 1, kRate / 1000, kRate / 200);
    return rt::AudioClip::FromSamples(name, 1, kRate, std::move(mono));
}

// The start time becomes a whole sample index, rounded down; it must not be negative, as the index
// is unsigned.
void Add(std::vector<float>& mono, const SynthTone& tone, float at) {
    tone.RenderInto(mono, static_cast<std::size_t>(at * kRate), kRate);
}

} // namespace

std::shared_ptr<rt::AudioClip> DeviceEffects::Portal() {
    std::vector<float> mono;
    SynthTone swirl = Tone(Waveform::Triangle, 110, 880, 0.32f, {0.03f, 0.08f, 0.8f, 0.2f}, 0.6f);
    swirl.vibratoHz = 9;
    swirl.vibratoSemitones = 1.2f;
    Add(mono, swirl, 0);
    SynthTone air = Tone(Waveform::Noise, 1200, 1200, 0.3f, {0.05f, 0.1f, 0.5f, 0.2f}, 0.18f);
    air.seed = 31;
    air.cutoffStartHz = 400;
    air.cutoffEndHz = 4000;
    Add(mono, air, 0);
    // The chime enters at 0.3 s while the swirl is still held (0.32 s), so no hole opens between
    // them.
    Add(mono, Tone(Waveform::Sine, 1318.5f, 1318.5f, 0.01f, {0.002f, 0, 1, 0.35f}, 0.35f), 0.3f);
    Add(mono, Tone(Waveform::Sine, 1975.5f, 1975.5f, 0.01f, {0.002f, 0, 1, 0.3f}, 0.25f), 0.36f);
    return Finish(std::move(mono), "portal", 0.75f);
}

std::shared_ptr<rt::AudioClip> DeviceEffects::TorpedoWarning() {
    std::vector<float> mono;
    for (int i = 0; i < 3; ++i) {
        SynthTone beep = Tone(Waveform::Square, 1046.5f, 1046.5f, 0.07f, {0.003f, 0.02f, 0.7f, 0.03f}, 0.4f);
        beep.cutoffStartHz = 3000;
        beep.cutoffEndHz = 3000;
        Add(mono, beep, static_cast<float>(i) * 0.16f);
        // An octave below the beep, with the same start; change the 0.16 s step in both calls.
        Add(mono, Tone(Waveform::Sine, 523.25f, 523.25f, 0.07f, {0.003f, 0.02f, 0.7f, 0.03f}, 0.3f),
            static_cast<float>(i) * 0.16f);
    }
    return Finish(std::move(mono), "torpedo_warning", 0.6f);
}

std::shared_ptr<rt::AudioClip> DeviceEffects::TorpedoLaunch() {
    std::vector<float> mono;
    SynthTone thud = Tone(Waveform::Sine, 160, 45, 0.05f, {0.002f, 0.06f, 0.6f, 0.2f}, 1.0f);
    // The glide outlasts the 0.05 s hold, so the pitch is still falling as the thud dies away.
    thud.glideSeconds = 0.15f;
    Add(mono, thud, 0);
    SynthTone hiss = Tone(Waveform::Noise, 2000, 2000, 0.25f, {0.01f, 0.05f, 0.5f, 0.25f}, 0.35f);
    hiss.seed = 47;
    hiss.cutoffStartHz = 3500;
    hiss.cutoffEndHz = 600;
    Add(mono, hiss, 0.02f);
    return Finish(std::move(mono), "torpedo_launch", 0.8f);
}

} // namespace game
