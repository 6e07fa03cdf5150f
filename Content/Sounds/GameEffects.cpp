/*
 * Builds the short clips for play and menu feedback, each in a function that stands alone. A
 * recipe fills a fresh EffectBuilder with layered or sequenced tones, bells included, and Finish
 * turns the result into a named clip. Melodic recipes advance a running start time through a list
 * of notes, and what follows the loop reuses that time, so changing the step or the list also
 * moves the ending. Pitches and timings are fixed in the code, so nothing here takes input.
 */
#include "Content/Sounds/GameEffects.h"

#include "Content/Sounds/EffectBuilder.h"

namespace game {

namespace {

using rt::SynthTone;
using rt::Waveform;
using FX = EffectBuilder;

// Shortens the recipes' note lookups; a misspelt name yields 440 Hz, not a failure.
float Hz(const char* note) { return FX::Hz(note); }

} // namespace

std::shared_ptr<rt::AudioClip> GameEffects::Eat() {
    FX fx;
    SynthTone gulp = FX::Tone(Waveform::Sine, 260, 760, 0.05f, {0.003f, 0.03f, 0.6f, 0.05f}, 0.8f);
    fx.Add(gulp, 0.0f);
    // Doubles the gulp an octave lower at both ends (130 under 260, 380 under 760) to give it
    // weight. EventEffects::EatInverted reverses the gulp and pop pitches, so retune the two
    // recipes together.
    SynthTone body = FX::Tone(Waveform::Triangle, 130, 380, 0.05f, {0.003f, 0.03f, 0.5f, 0.04f}, 0.35f);
    fx.Add(body, 0.0f);
    SynthTone pop = FX::Tone(Waveform::Sine, 520, 1250, 0.03f, {0.002f, 0.02f, 0.5f, 0.05f}, 0.5f);
    fx.Add(pop, 0.065f);
    return fx.Finish("eat", 0.8f);
}

std::shared_ptr<rt::AudioClip> GameEffects::Hit() {
    FX fx;
    SynthTone thump = FX::Tone(Waveform::Sine, 190, 48, 0.06f, {0.002f, 0.05f, 0.7f, 0.18f}, 1.0f);
    // The pitch drop lasts 0.12 s, twice the hold, so the thump goes on sinking as it fades.
    thump.glideSeconds = 0.12f;
    fx.Add(thump, 0.0f);
    SynthTone grit = FX::Tone(Waveform::Square, 120, 60, 0.05f, {0.002f, 0.04f, 0.4f, 0.1f}, 0.3f);
    grit.cutoffStartHz = 1800;
    grit.cutoffEndHz = 300;
    fx.Add(grit, 0.0f);
    SynthTone crack = FX::Tone(Waveform::Noise, 9000, 9000, 0.01f, {0.001f, 0.03f, 0.2f, 0.06f}, 0.6f);
    crack.cutoffStartHz = 5000;
    // The noise starts bright and closes to 500 Hz, leaving the low thump to finish the sound.
    crack.cutoffEndHz = 500;
    fx.Add(crack, 0.0f);
    return fx.Finish("hit", 0.9f);
}

std::shared_ptr<rt::AudioClip> GameEffects::LevelUp() {
    FX fx;
    const char* notes[] = {"C5", "E5", "G5", "C6", "E6"};
    float at = 0.0f;
    for (const char* n : notes) {
        SynthTone t = FX::Tone(Waveform::Square, Hz(n), Hz(n), 0.06f, {0.003f, 0.05f, 0.5f, 0.18f}, 0.35f);
        t.pulseWidth = 0.25f;
        t.cutoffStartHz = 6000;
        fx.Add(t, at);
        at += 0.075f;
    }
    SynthTone shimmer =
        FX::Tone(Waveform::Triangle, Hz("C6"), Hz("C6"), 0.25f, {0.01f, 0.1f, 0.6f, 0.35f}, 0.4f);
    shimmer.vibratoHz = 7;
    shimmer.vibratoSemitones = 0.25f;
    shimmer.detuneCents = 10;
    // After five steps of 0.075 s the running time is 0.375 s, so the shimmer begins where a sixth
    // note would.
    fx.Add(shimmer, at);
    // The copy keeps the vibrato and detune, so both held notes waver together; only the pitch
    // changes, to a fourth below C6. Start and end are both set, or the note would glide.
    SynthTone fifth = shimmer;
    fifth.startHz = fifth.endHz = Hz("G5");
    fx.Add(fifth, at);
    return fx.Finish("levelup", 0.8f);
}

std::shared_ptr<rt::AudioClip> GameEffects::GameOver() {
    FX fx;
    const char* notes[] = {"G4", "F#4", "F4"};
    float at = 0.0f;
    for (const char* n : notes) {
        SynthTone t = FX::Tone(Waveform::Triangle, Hz(n), Hz(n), 0.22f, {0.01f, 0.08f, 0.7f, 0.12f}, 0.6f);
        fx.Add(t, at);
        // A quiet, filtered square on the same note and timing gives the soft triangle an outline.
        SynthTone edge = FX::Tone(Waveform::Square, Hz(n), Hz(n), 0.22f, {0.01f, 0.08f, 0.6f, 0.12f}, 0.18f);
        edge.cutoffStartHz = 1400;
        fx.Add(edge, at);
        at += 0.3f;
    }
    // The last note sinks a semitone while it wobbles, then fades out slowly.
    SynthTone last =
        FX::Tone(Waveform::Triangle, Hz("E4"), Hz("Eb4"), 0.7f, {0.01f, 0.15f, 0.7f, 0.6f}, 0.65f);
    last.vibratoHz = 5;
    last.vibratoSemitones = 0.3f;
    fx.Add(last, at);
    // Two octaves below the last note and sinking by the same semitone over the same hold, so the
    // interval stays pure at both ends.
    SynthTone low = FX::Tone(Waveform::Sine, Hz("E2"), Hz("Eb2"), 0.7f, {0.02f, 0.2f, 0.6f, 0.6f}, 0.5f);
    fx.Add(low, at);
    return fx.Finish("gameover", 0.8f);
}

std::shared_ptr<rt::AudioClip> GameEffects::Event() {
    FX fx;
    fx.Bell(Hz("E5"), 0.0f, 0.6f, 0.7f);
    // The second bell comes at 0.16 s, while the first still rings (0.7 s), so the call ends as a
    // fifth.
    fx.Bell(Hz("B5"), 0.16f, 0.6f, 0.9f);
    return fx.Finish("event", 0.75f);
}

std::shared_ptr<rt::AudioClip> GameEffects::Error() {
    FX fx;
    for (int i = 0; i < 2; ++i) {
        SynthTone buzz = FX::Tone(Waveform::Square, 150, 140, 0.09f, {0.004f, 0.03f, 0.8f, 0.04f}, 0.5f);
        buzz.cutoffStartHz = 1300;
        buzz.detuneCents = 25;
        // The second buzz starts at 0.15 s, after the first one's 0.09 s hold, which keeps the two
        // apart.
        fx.Add(buzz, 0.15f * static_cast<float>(i));
    }
    return fx.Finish("error", 0.7f);
}

std::shared_ptr<rt::AudioClip> GameEffects::Success() {
    FX fx;
    const char* run[] = {"G5", "C6", "E6"};
    float at = 0.0f;
    for (const char* n : run) {
        SynthTone t = FX::Tone(Waveform::Square, Hz(n), Hz(n), 0.05f, {0.003f, 0.04f, 0.5f, 0.08f}, 0.3f);
        t.pulseWidth = 0.3f;
        t.cutoffStartHz = 5000;
        fx.Add(t, at);
        at += 0.07f;
    }
    for (const char* n : {"C6", "E6", "G6"}) {
        SynthTone chord = FX::Tone(Waveform::Triangle, Hz(n), Hz(n), 0.2f, {0.005f, 0.1f, 0.5f, 0.3f}, 0.3f);
        chord.vibratoHz = 6;
        chord.vibratoSemitones = 0.1f;
        // The time is not advanced here, so all three notes start at 0.21 s, one step after the
        // last note of the run, and sound as a chord.
        fx.Add(chord, at);
    }
    return fx.Finish("success", 0.8f);
}

std::shared_ptr<rt::AudioClip> GameEffects::Shot() {
    FX fx;
    SynthTone zap = FX::Tone(Waveform::Square, 1500, 170, 0.06f, {0.001f, 0.04f, 0.6f, 0.08f}, 0.5f);
    // Sweeping from 1500 to 170 Hz takes 0.13 s, longer than the 0.06 s hold, so the zap falls
    // through its tail.
    zap.glideSeconds = 0.13f;
    zap.pulseWidth = 0.3f;
    zap.cutoffStartHz = 7000;
    zap.cutoffEndHz = 1200;
    fx.Add(zap, 0.0f);
    SynthTone puff = FX::Tone(Waveform::Noise, 12000, 12000, 0.005f, {0.001f, 0.02f, 0.3f, 0.03f}, 0.35f);
    puff.cutoffStartHz = 6000;
    fx.Add(puff, 0.0f);
    return fx.Finish("shot", 0.75f);
}

std::shared_ptr<rt::AudioClip> GameEffects::Teleport() {
    FX fx;
    SynthTone sweep = FX::Tone(Waveform::Sine, 280, 1900, 0.38f, {0.02f, 0.1f, 0.8f, 0.15f}, 0.6f);
    sweep.vibratoHz = 16;
    sweep.vibratoSemitones = 0.9f;
    fx.Add(sweep, 0.0f);
    // Runs an octave below the sweep at both ends and for the same 0.38 s; change the pitches or
    // the hold in both.
    SynthTone body = FX::Tone(Waveform::Saw, 140, 950, 0.38f, {0.04f, 0.1f, 0.7f, 0.15f}, 0.25f);
    body.detuneCents = 18;
    body.cutoffStartHz = 500;
    body.cutoffEndHz = 5000;
    body.resonance = 2.5f;
    fx.Add(body, 0.0f);
    // Rings just before the sweep's hold ends, so the arrival is marked without a pause.
    fx.Bell(Hz("E7"), 0.36f, 0.25f, 0.25f);
    return fx.Finish("teleport", 0.75f);
}

std::shared_ptr<rt::AudioClip> GameEffects::Stutter() {
    FX fx;
    const float pitches[] = {660, 440, 660, 520, 660, 390, 700};
    float at = 0.0f;
    int i = 0;
    for (float hz : pitches) {
        // Volume drops by 9 points per blip, from 1 to 0.46 at the seventh. The factor would turn
        // negative from the thirteenth on.
        const float fade = 1.0f - 0.09f * static_cast<float>(i);
        SynthTone blip =
            FX::Tone(Waveform::Square, hz, hz * 0.94f, 0.03f, {0.001f, 0.01f, 0.8f, 0.012f}, 0.4f * fade);
        // Alternating pulse widths change the tone colour from blip to blip, even where the pitch
        // returns to 660 Hz.
        blip.pulseWidth = i % 2 ? 0.2f : 0.5f;
        blip.cutoffStartHz = 4000;
        fx.Add(blip, at);
        SynthTone crunch =
            FX::Tone(Waveform::Noise, 1800, 1800, 0.02f, {0.001f, 0.01f, 0.5f, 0.01f}, 0.12f * fade);
        crunch.seed = static_cast<std::uint32_t>(7 + i);
        fx.Add(crunch, at);
        // Every third gap is the long one, so the blips start at 0, 0.05, 0.1, 0.185, 0.235, 0.285
        // and 0.37 s.
        at += i % 3 == 2 ? 0.085f : 0.05f; // uneven gaps sound broken
        ++i;
    }
    return fx.Finish("stutter", 0.7f);
}

std::shared_ptr<rt::AudioClip> GameEffects::Click() {
    FX fx;
    // So short that the 1 ms fade-in from Finish outlasts the 0.5 ms attack and helps shape the
    // start; a longer fade there would dull this clip first.
    fx.Add(FX::Tone(Waveform::Sine, 2200, 1500, 0.004f, {0.0005f, 0.004f, 0.3f, 0.02f}, 0.6f), 0.0f);
    SynthTone tick = FX::Tone(Waveform::Noise, 20000, 20000, 0.002f, {0.0005f, 0.002f, 0.2f, 0.008f}, 0.3f);
    tick.cutoffStartHz = 8000;
    fx.Add(tick, 0.0f);
    return fx.Finish("click", 0.6f);
}

} // namespace game
