/*
 * Builds the clips for events, devices and the puzzle, one function per clip and with no state
 * shared between them. Each function makes its own EffectBuilder, shapes tones with FX::Tone and a
 * few extra settings, adds them at start times in seconds, and returns what Finish makes of them.
 * Tones that share a start time are layers of one sound, while a running time or a loop index
 * spreads others into a sequence. Volumes matter relative to each other, because Finish levels the
 * sum to the peak it is given.
 */
#include "Content/Sounds/EventEffects.h"

#include "Content/Sounds/EffectBuilder.h"

namespace game {

namespace {

using rt::SynthTone;
using rt::Waveform;
using FX = EffectBuilder;

// Lets the recipes write bare note names; an unreadable name falls back to 440 Hz here too.
float Hz(const char* note) { return FX::Hz(note); }

} // namespace

std::shared_ptr<rt::AudioClip> EventEffects::LifeLost() {
    FX fx;
    SynthTone bump = FX::Tone(Waveform::Sine, 220, 70, 0.05f, {0.002f, 0.05f, 0.6f, 0.15f}, 0.9f);
    // The drop from 220 to 70 Hz is timed by its own glide of 0.1 s, twice the held time, so it
    // runs on into the tail.
    bump.glideSeconds = 0.1f;
    fx.Add(bump, 0);
    SynthTone wobble =
        FX::Tone(Waveform::Triangle, Hz("A4"), Hz("D4"), 0.38f, {0.01f, 0.1f, 0.7f, 0.2f}, 0.5f);
    wobble.vibratoHz = 9;
    wobble.vibratoSemitones = 0.5f;
    fx.Add(wobble, 0.08f);
    // Copied after the vibrato is set, so the square layer follows the same fall and wobble as the
    // triangle. It must keep the same start time of 0.08 s, or the two drift apart; its low volume
    // only adds bite.
    SynthTone edge = wobble;
    edge.wave = Waveform::Square;
    edge.volume = 0.12f;
    edge.cutoffStartHz = 1600;
    fx.Add(edge, 0.08f);
    return fx.Finish("life_lost", 0.85f);
}

std::shared_ptr<rt::AudioClip> EventEffects::Invincibility() {
    FX fx;
    const char* notes[] = {"E6", "B6", "G#6", "E7", "B6", "E7"};
    float at = 0;
    for (const char* n : notes) {
        // Bells start 0.055 s apart but ring for 0.25 s, so several sound at once and blur into a
        // shimmer. The sixth starts at 0.275 s.
        fx.Bell(Hz(n), at, 0.35f, 0.25f);
        at += 0.055f;
    }
    // Lies under the whole run from time 0, an octave below its first note, and its 0.3 s hold
    // reaches past the last bell's start.
    SynthTone glow =
        FX::Tone(Waveform::Triangle, Hz("E5"), Hz("E5"), 0.3f, {0.05f, 0.1f, 0.7f, 0.25f}, 0.25f);
    glow.vibratoHz = 7;
    glow.vibratoSemitones = 0.2f;
    glow.detuneCents = 12;
    fx.Add(glow, 0);
    return fx.Finish("invincibility", 0.75f);
}

std::shared_ptr<rt::AudioClip> EventEffects::Mirror() {
    FX fx;
    // Each note is a fifth above the one before, which keeps the chord open while the bells
    // overlap: the last starts at 0.27 s, well inside the first one's 0.6 s ring.
    const char* notes[] = {"C6", "G6", "D7", "A7"};
    float at = 0;
    for (const char* n : notes) {
        fx.Bell(Hz(n), at, 0.4f, 0.6f);
        at += 0.09f;
    }
    SynthTone sheen = FX::Tone(Waveform::Noise, 15000, 15000, 0.3f, {0.1f, 0.1f, 0.5f, 0.3f}, 0.08f);
    sheen.cutoffStartHz = 9000;
    sheen.cutoffEndHz = 14000;
    fx.Add(sheen, 0);
    return fx.Finish("mirror", 0.75f);
}

std::shared_ptr<rt::AudioClip> EventEffects::BullyHit() {
    FX fx;
    SynthTone bonk = FX::Tone(Waveform::Sine, 520, 260, 0.03f, {0.001f, 0.06f, 0.3f, 0.1f}, 0.8f);
    bonk.glideSeconds = 0.08f;
    fx.Add(bonk, 0);
    // Starts and ends at one and a half times the pitch of the bonk (780 over 520, 390 over 260),
    // a fifth above it.
    SynthTone body = FX::Tone(Waveform::Triangle, 780, 390, 0.02f, {0.001f, 0.05f, 0.2f, 0.08f}, 0.35f);
    fx.Add(body, 0);
    SynthTone snap = FX::Tone(Waveform::Noise, 8000, 8000, 0.005f, {0.001f, 0.02f, 0.2f, 0.03f}, 0.4f);
    snap.cutoffStartHz = 4000;
    fx.Add(snap, 0);
    return fx.Finish("bully_hit", 0.85f);
}

std::shared_ptr<rt::AudioClip> EventEffects::BullyDefeat() {
    FX fx;
    SynthTone bonk = FX::Tone(Waveform::Sine, 600, 200, 0.04f, {0.001f, 0.06f, 0.3f, 0.12f}, 0.8f);
    fx.Add(bonk, 0);
    const char* fall[] = {"G5", "E5", "C5", "G4", "C4"};
    // The fall waits 0.1 s so that the bonk is heard first; its notes then start at 0.1, 0.17,
    // 0.24, 0.31 and 0.38 s.
    float at = 0.1f;
    for (const char* n : fall) {
        SynthTone t =
            FX::Tone(Waveform::Square, Hz(n), Hz(n) * 0.97f, 0.05f, {0.002f, 0.04f, 0.5f, 0.06f}, 0.3f);
        t.pulseWidth = 0.25f;
        t.cutoffStartHz = 4000;
        fx.Add(t, at);
        at += 0.07f;
    }
    return fx.Finish("bully_defeat", 0.8f);
}

// DeviceEffects has a recipe with the same clip name but other tones, so a change here does not
// alter that one.
std::shared_ptr<rt::AudioClip> EventEffects::TorpedoWarning() {
    FX fx;
    for (int i = 0; i < 3; ++i) {
        SynthTone beep =
            FX::Tone(Waveform::Square, Hz("B5"), Hz("B5"), 0.09f, {0.003f, 0.02f, 0.8f, 0.03f}, 0.4f);
        beep.pulseWidth = 0.4f;
        beep.cutoffStartHz = 3500;
        fx.Add(beep, 0.18f * static_cast<float>(i));
        SynthTone under =
            FX::Tone(Waveform::Sine, Hz("F5"), Hz("F5"), 0.09f, {0.003f, 0.02f, 0.8f, 0.03f}, 0.35f);
        fx.Add(under, 0.18f * static_cast<float>(i));
    }
    return fx.Finish("torpedo_warning", 0.75f);
}

std::shared_ptr<rt::AudioClip> EventEffects::TorpedoLaunch() {
    FX fx;
    SynthTone whoosh = FX::Tone(Waveform::Noise, 9000, 9000, 0.25f, {0.02f, 0.1f, 0.6f, 0.15f}, 0.5f);
    whoosh.cutoffStartHz = 600;
    whoosh.cutoffEndHz = 4000;
    whoosh.resonance = 2;
    fx.Add(whoosh, 0);
    for (int i = 0; i < 5; ++i) {
        SynthTone bubble =
            FX::Tone(Waveform::Sine, 500 + 120 * static_cast<float>(i), 1100 + 200 * static_cast<float>(i),
                     0.02f, {0.002f, 0.02f, 0.4f, 0.03f}, 0.25f);
        fx.Add(bubble, 0.04f + 0.045f * static_cast<float>(i));
    }
    return fx.Finish("torpedo_launch", 0.75f);
}

std::shared_ptr<rt::AudioClip> EventEffects::TorpedoBlast() {
    FX fx;
    SynthTone boom = FX::Tone(Waveform::Sine, 140, 35, 0.2f, {0.002f, 0.15f, 0.6f, 0.45f}, 1.0f);
    // The two-octave fall takes 0.35 s against a hold of 0.2 s, so the boom keeps sinking while it
    // fades.
    boom.glideSeconds = 0.35f;
    fx.Add(boom, 0);
    SynthTone rumble = FX::Tone(Waveform::Noise, 900, 900, 0.25f, {0.002f, 0.2f, 0.5f, 0.5f}, 0.7f);
    rumble.cutoffStartHz = 2500;
    // The filter closes from 2500 to 200 Hz, so the noise turns from a burst into a dull rumble.
    rumble.cutoffEndHz = 200;
    fx.Add(rumble, 0);
    SynthTone fizz = FX::Tone(Waveform::Noise, 14000, 14000, 0.3f, {0.05f, 0.2f, 0.3f, 0.4f}, 0.12f);
    fizz.cutoffStartHz = 6000;
    fx.Add(fizz, 0.1f);
    return fx.Finish("torpedo_blast", 0.85f);
}

std::shared_ptr<rt::AudioClip> EventEffects::PuzzleSuccess() {
    FX fx;
    SynthTone clack = FX::Tone(Waveform::Noise, 3000, 3000, 0.005f, {0.001f, 0.015f, 0.2f, 0.02f}, 0.5f);
    clack.cutoffStartHz = 3500;
    fx.Add(clack, 0);
    // The first bell follows the clack by only 0.03 s, so the two are heard as one event; the
    // second, a fifth higher, rings longer to close the phrase.
    fx.Bell(Hz("G5"), 0.03f, 0.5f, 0.35f);
    fx.Bell(Hz("D6"), 0.11f, 0.45f, 0.5f);
    return fx.Finish("puzzle_success", 0.8f);
}

std::shared_ptr<rt::AudioClip> EventEffects::PuzzleError() {
    FX fx;
    SynthTone low =
        FX::Tone(Waveform::Triangle, Hz("D#4"), Hz("D4"), 0.12f, {0.005f, 0.05f, 0.6f, 0.08f}, 0.55f);
    fx.Add(low, 0);
    // Starts together with the low tone and stays a semitone above it at both ends (E4 over D#4,
    // then D#4 over D4). The clash of the two is what sounds wrong, so transpose them together.
    SynthTone rub =
        FX::Tone(Waveform::Triangle, Hz("E4"), Hz("D#4"), 0.12f, {0.005f, 0.05f, 0.6f, 0.08f}, 0.4f);
    fx.Add(rub, 0);
    SynthTone thud = FX::Tone(Waveform::Sine, 160, 90, 0.04f, {0.002f, 0.04f, 0.4f, 0.06f}, 0.5f);
    fx.Add(thud, 0);
    return fx.Finish("puzzle_error", 0.7f);
}

std::shared_ptr<rt::AudioClip> EventEffects::Button() {
    FX fx;
    SynthTone pop = FX::Tone(Waveform::Sine, 700, 1100, 0.02f, {0.001f, 0.03f, 0.3f, 0.05f}, 0.7f);
    fx.Add(pop, 0);
    // Half the pitch of the pop at both ends, so it thickens the sound without adding a second
    // note.
    SynthTone body = FX::Tone(Waveform::Triangle, 350, 550, 0.02f, {0.001f, 0.03f, 0.3f, 0.04f}, 0.3f);
    fx.Add(body, 0);
    return fx.Finish("button", 0.65f);
}

std::shared_ptr<rt::AudioClip> EventEffects::Portal() {
    FX fx;
    SynthTone swirl = FX::Tone(Waveform::Sine, 300, 1200, 0.25f, {0.03f, 0.1f, 0.8f, 0.3f}, 0.5f);
    swirl.vibratoHz = 11;
    swirl.vibratoSemitones = 1.2f;
    fx.Add(swirl, 0);
    // Picks up at 1200 Hz, where the swirl ends, and starts at 0.28 s while the swirl is fading.
    // The vibrato matches the first tone so that the turn sounds like one movement.
    SynthTone back = FX::Tone(Waveform::Sine, 1200, 400, 0.2f, {0.02f, 0.1f, 0.7f, 0.25f}, 0.4f);
    back.vibratoHz = 11;
    back.vibratoSemitones = 1.2f;
    fx.Add(back, 0.28f);
    SynthTone air = FX::Tone(Waveform::Saw, 150, 600, 0.45f, {0.05f, 0.1f, 0.6f, 0.25f}, 0.15f);
    air.detuneCents = 25;
    air.cutoffStartHz = 700;
    air.cutoffEndHz = 3000;
    fx.Add(air, 0);
    return fx.Finish("portal", 0.75f);
}

std::shared_ptr<rt::AudioClip> EventEffects::Swallow() {
    FX fx;
    SynthTone gulp = FX::Tone(Waveform::Sine, 320, 60, 0.25f, {0.01f, 0.1f, 0.8f, 0.3f}, 0.9f);
    fx.Add(gulp, 0);
    SynthTone throat = FX::Tone(Waveform::Noise, 400, 400, 0.3f, {0.02f, 0.1f, 0.6f, 0.3f}, 0.5f);
    throat.cutoffStartHz = 900;
    throat.cutoffEndHz = 200;
    throat.resonance = 3;
    fx.Add(throat, 0.05f);
    SynthTone bubble = FX::Tone(Waveform::Sine, 400, 900, 0.02f, {0.002f, 0.03f, 0.4f, 0.04f}, 0.3f);
    // Comes after the throat noise has ended its hold at 0.35 s, as a small rising sound against
    // the long fall.
    fx.Add(bubble, 0.42f);
    return fx.Finish("swallow", 0.85f);
}

std::shared_ptr<rt::AudioClip> EventEffects::SpeedBoost() {
    FX fx;
    SynthTone rise = FX::Tone(Waveform::Saw, 180, 900, 0.35f, {0.02f, 0.1f, 0.7f, 0.12f}, 0.35f);
    rise.cutoffStartHz = 600;
    // The filter opens while the pitch climbs, so the tone gets brighter as well as higher.
    rise.cutoffEndHz = 5000;
    rise.detuneCents = 15;
    fx.Add(rise, 0);
    SynthTone rush = FX::Tone(Waveform::Noise, 12000, 12000, 0.35f, {0.05f, 0.1f, 0.6f, 0.15f}, 0.2f);
    rush.cutoffStartHz = 1500;
    rush.cutoffEndHz = 9000;
    fx.Add(rush, 0);
    // Lands just before the 0.35 s hold of the rise ends, marking the top of the sweep.
    fx.Bell(Hz("A6"), 0.33f, 0.3f, 0.2f);
    return fx.Finish("speed_boost", 0.75f);
}

std::shared_ptr<rt::AudioClip> EventEffects::Invert() {
    FX fx;
    // Each pair begins at the pitch where the one before ended, so the line swings without a jump.
    // Keep that chain when adding a pair.
    const float pitches[][2] = {{660, 440}, {440, 660}, {660, 440}, {440, 660}};
    float at = 0;
    for (const auto& p : pitches) {
        SynthTone t = FX::Tone(Waveform::Triangle, p[0], p[1], 0.09f, {0.005f, 0.03f, 0.7f, 0.04f}, 0.45f);
        fx.Add(t, at);
        at += 0.11f;
    }
    return fx.Finish("invert", 0.75f);
}

std::shared_ptr<rt::AudioClip> EventEffects::Acceleration() {
    FX fx;
    float at = 0;
    float gap = 0.12f;
    for (int i = 0; i < 8; ++i) {
        SynthTone tick =
            FX::Tone(Waveform::Square, 900 + 60 * static_cast<float>(i), 900 + 60 * static_cast<float>(i),
                     0.015f, {0.001f, 0.015f, 0.3f, 0.02f}, 0.35f);
        tick.pulseWidth = 0.2f;
        tick.cutoffStartHz = 5000;
        fx.Add(tick, at);
        at += gap;
        // Each gap is four fifths of the last: ticks fall at 0, 0.12, 0.216, 0.293 s and so on,
        // the eighth at about 0.474 s. The gaps shrink but never reach zero, so even with more
        // ticks the starts stay below 0.6 s.
        gap *= 0.8f;
    }
    return fx.Finish("acceleration", 0.7f);
}

std::shared_ptr<rt::AudioClip> EventEffects::BlindBox() {
    FX fx;
    const char* notes[] = {"E5", "G5", "D#5", "F#5", "E5"};
    float at = 0;
    for (const char* n : notes) {
        SynthTone t = FX::Tone(Waveform::Sine, Hz(n), Hz(n), 0.06f, {0.004f, 0.05f, 0.5f, 0.1f}, 0.45f);
        t.vibratoHz = 6;
        t.vibratoSemitones = 0.15f;
        fx.Add(t, at);
        at += 0.08f;
    }
    // One noise layer runs beneath all five notes, whose starts reach 0.32 s; longer note lists
    // need a longer hold here.
    SynthTone shuffle = FX::Tone(Waveform::Noise, 6000, 6000, 0.35f, {0.02f, 0.1f, 0.4f, 0.1f}, 0.12f);
    shuffle.cutoffStartHz = 3000;
    fx.Add(shuffle, 0);
    return fx.Finish("blind_box", 0.75f);
}

std::shared_ptr<rt::AudioClip> EventEffects::MaterialLoss() {
    FX fx;
    const float knocks[] = {420, 330, 500, 280, 380, 300};
    float at = 0;
    int i = 0;
    for (float hz : knocks) {
        SynthTone knock = FX::Tone(Waveform::Sine, hz, hz * 0.7f, 0.02f, {0.001f, 0.05f, 0.2f, 0.07f}, 0.5f);
        fx.Add(knock, at);
        SynthTone tap = FX::Tone(Waveform::Noise, 4000, 4000, 0.005f, {0.001f, 0.01f, 0.2f, 0.02f}, 0.2f);
        // Seeds 3 to 8 give each tap its own noise, so the taps don't sound like one sample
        // repeated.
        tap.seed = static_cast<std::uint32_t>(3 + i);
        tap.cutoffStartHz = 3000;
        fx.Add(tap, at);
        // Gaps alternate between 0.05 and 0.07 s, giving starts at 0, 0.05, 0.12, 0.17, 0.24 and
        // 0.29 s; the uneven beat suggests tumbling.
        at += i % 2 ? 0.07f : 0.05f;
        ++i;
    }
    return fx.Finish("material_loss", 0.75f);
}

std::shared_ptr<rt::AudioClip> EventEffects::EatInverted() {
    FX fx;
    SynthTone gulp = FX::Tone(Waveform::Sine, 760, 260, 0.05f, {0.003f, 0.03f, 0.6f, 0.05f}, 0.8f);
    // Mirrors GameEffects::Eat: the sweeps run from high to low with the same end pitches, and the
    // pop now comes before the gulp. The gulp is added first but placed later, since the start
    // time decides.
    fx.Add(gulp, 0.06f);
    SynthTone pop = FX::Tone(Waveform::Sine, 1250, 520, 0.03f, {0.002f, 0.02f, 0.5f, 0.05f}, 0.5f);
    fx.Add(pop, 0);
    fx.Bell(Hz("F#6"), 0.15f, 0.3f, 0.3f);
    fx.Bell(Hz("C6"), 0.25f, 0.3f, 0.4f);
    return fx.Finish("eat_inverted", 0.8f);
}

std::shared_ptr<rt::AudioClip> EventEffects::AfterimageEat() {
    FX fx;
    for (int i = 0; i < 3; ++i) {
        // The repeats weaken to 1, 0.7 and 0.4 of full volume, so the gulps play at 0.6, 0.42 and
        // 0.24. A fifth repeat would make the factor negative.
        const float fade = 1.0f - 0.3f * static_cast<float>(i);
        SynthTone gulp = FX::Tone(Waveform::Sine, 300, 820, 0.05f, {0.004f, 0.03f, 0.6f, 0.08f}, 0.6f * fade);
        gulp.vibratoHz = 14;
        gulp.vibratoSemitones = 0.4f;
        fx.Add(gulp, 0.09f * static_cast<float>(i));
        SynthTone air =
            FX::Tone(Waveform::Noise, 9000, 9000, 0.05f, {0.01f, 0.03f, 0.4f, 0.06f}, 0.12f * fade);
        air.cutoffStartHz = 5000;
        fx.Add(air, 0.09f * static_cast<float>(i));
    }
    return fx.Finish("afterimage_eat", 0.7f);
}

std::shared_ptr<rt::AudioClip> EventEffects::GapFill() {
    FX fx;
    SynthTone thunk = FX::Tone(Waveform::Sine, 260, 130, 0.04f, {0.002f, 0.06f, 0.4f, 0.1f}, 0.8f);
    fx.Add(thunk, 0);
    SynthTone wood = FX::Tone(Waveform::Triangle, 520, 400, 0.02f, {0.001f, 0.04f, 0.2f, 0.05f}, 0.3f);
    fx.Add(wood, 0);
    fx.Bell(Hz("C6"), 0.06f, 0.35f, 0.3f);
    // Same start as the C6 bell, so the two ring as a chord and not as a tune.
    fx.Bell(Hz("G6"), 0.06f, 0.25f, 0.3f);
    return fx.Finish("gap_fill", 0.8f);
}

std::shared_ptr<rt::AudioClip> EventEffects::BullyEat() {
    FX fx;
    SynthTone chomp = FX::Tone(Waveform::Square, 180, 70, 0.06f, {0.002f, 0.05f, 0.5f, 0.08f}, 0.45f);
    chomp.cutoffStartHz = 1800;
    chomp.cutoffEndHz = 400;
    fx.Add(chomp, 0);
    fx.Add(chomp, 0.11f);
    SynthTone crunch = FX::Tone(Waveform::Noise, 2500, 2500, 0.03f, {0.001f, 0.03f, 0.3f, 0.05f}, 0.35f);
    crunch.cutoffStartHz = 3000;
    fx.Add(crunch, 0);
    // Add has already rendered the first crunch, so the new seed affects only the second bite and
    // keeps its noise from being an exact copy.
    crunch.seed = 9;
    fx.Add(crunch, 0.11f);
    return fx.Finish("bully_eat", 0.85f);
}

} // namespace game
