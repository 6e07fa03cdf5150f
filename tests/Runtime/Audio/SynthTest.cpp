/*
 * Checks the synth from its smallest parts up to whole loops: note names, oscillators, the
 * envelope, single tones, the filter and then the sequencer. Two helpers boil a sample buffer down
 * to one number, so pitch is judged by counting sign changes and filter gain by signal strength.
 * The sequencer tests listen for clicks at the loop point and compare renders made with different
 * thread counts. The largest one builds the expected loop by hand from tone and mix calls, then
 * demands identical samples from the sequencer however the work is cut up.
 */
#include "AudioTestSupport.h"
#include "Runtime/Audio/SynthEnvelope.h"
#include "Runtime/Audio/SynthFilter.h"
#include "Runtime/Audio/SynthMix.h"
#include "Runtime/Audio/SynthOscillator.h"
#include "Runtime/Audio/SynthSequencer.h"
#include "Runtime/Audio/SynthTone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>
#include <vector>

namespace {

using audiotest::kRate;

// Counts sign changes between neighbours within [from, to). Zero counts as positive, so a wave
// that starts at 0 and rises adds nothing there. A steady tone crosses twice a cycle, so 200 Hz
// over 1/20 s gives about 20.
int Crossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// Needs from below s.size(), since the sum is divided by the number of samples left. It is summed
// in double so that long buffers lose little to rounding.
float Rms(const std::vector<float>& s, std::size_t from = 0) {
    double sum = 0;
    for (std::size_t i = from; i < s.size(); ++i)
        sum += s[i] * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size() - from)));
}

TEST(SynthTest, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* note;
        float hz;
    };
    // Semitones counted from A4 = 440 Hz: C4 lies 9 below, 440 * 2^(-9/12) = 261.626. A#4 and Bb4
    // are two spellings of one pitch, and C-1 and B9 sit at the ends of the accepted octaves.
    const Case good[] = {{"A4", 440.0f},  {"C4", 261.626f}, {"A#4", 466.164f}, {"Bb4", 466.164f},
                         {"C-1", 8.176f}, {"B9", 15804.3f}, {"E2", 82.407f}};
    for (const Case& c : good) {
        auto hz = rt::SynthSequencer::NoteFrequency(c.note);
        ASSERT_TRUE(hz) << c.note;
        // The tolerance scales with the pitch, as a fixed one would be too loose at 8 Hz or too
        // tight at 15 kHz. A semitone is about 6 %, far outside it.
        EXPECT_NEAR(*hz, c.hz, c.hz * 1e-4f) << c.note;
    }
    // Each breaks a rule of its own: nothing at all, no octave, a letter past G, lower case, an
    // octave too high or too low, an unknown accidental, an accidental without an octave, trailing
    // text.
    for (const char* bad : {"", "A", "H4", "a4", "C10", "C-2", "Cx4", "C#", "C4+"})
        EXPECT_FALSE(rt::SynthSequencer::NoteFrequency(bad)) << bad;
}

TEST(SynthTest, OscillatorsHaveTheirPitchAndNoOffset) {
    for (rt::Waveform wave :
         {rt::Waveform::Sine, rt::Waveform::Square, rt::Waveform::Triangle, rt::Waveform::Saw}) {
        for (float width : {0.5f, 0.2f}) {
            rt::SynthOscillator osc(wave);
            osc.SetPulseWidth(width);
            // One second holds 441 whole cycles, so no partial cycle skews the mean, and two
            // crossings a cycle make 882.
            std::vector<float> s(kRate);
            double mean = 0;
            for (float& v : s) {
                v = osc.Next(441.0f, kRate);
                mean += v;
            }
            mean /= kRate;
            EXPECT_NEAR(mean, 0.0, 0.01) << ToString(wave) << " " << width;
            EXPECT_NEAR(Crossings(s, 0, s.size()), 2 * 441, 3) << ToString(wave);
            // A pulse of height 2 that is high for a share w of its cycle and has no offset swings
            // from -2w to 2 - 2w. Its peak is thus 1 at width 0.5 but 1.6 at 0.2.
            EXPECT_LE(rt::SynthMix::Peak(s), 2.0f - 2.0f * width + 0.05f) << ToString(wave);
        }
    }
}

TEST(SynthTest, NoiseRepeatsForASeed) {
    auto render = [](std::uint32_t seed) {
        // A fresh oscillator for each render, so equal output can only come from the seed.
        rt::SynthOscillator osc(rt::Waveform::Noise, seed);
        std::vector<float> s(1000);
        for (float& v : s)
            v = osc.Next(20000.0f, kRate);
        return s;
    };
    EXPECT_EQ(render(7), render(7));
    EXPECT_NE(render(7), render(8));
    EXPECT_GT(rt::SynthMix::Peak(render(7)), 0.5f);
}

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleasesWithoutJumps) {
    const rt::SynthEnvelope env{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
    struct Case {
        float time, held, level;
    };
    // The release falls along a square: 0.2 s into its 0.4 s, half of it is left, and 0.5 * 0.5² =
    // 0.125. Times before the note starts are silent.
    const Case cases[] = {{0.0f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f},  {0.1f, 1.0f, 1.0f}, {0.3f, 1.0f, 0.5f},
                          {0.9f, 1.0f, 0.5f},  {1.2f, 1.0f, 0.125f}, {1.4f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f},
                          {0.05f, 0.05f, 0.5f}}; // released during the attack: from where it got to
    for (const Case& c : cases)
        EXPECT_NEAR(env.Level(c.time, c.held), c.level, 1e-5f) << c.time << " held " << c.held;
    float last = 0;
    // Letting go at 0.25 s cuts into the decay, which would run until 0.3 s. The attack climbs 1
    // in 0.1 s, or 0.01 per 1 ms step, so a limit of 0.011 leaves hardly any room for a jump.
    for (float t = 0; t < env.Length(0.25f); t += 0.001f) {
        const float level = env.Level(t, 0.25f);
        EXPECT_LT(std::fabs(level - last), 0.011f) << t;
        last = level;
    }
}

TEST(SynthTest, ToneGlidesFromStartToEndPitch) {
    rt::SynthTone tone;
    tone.wave = rt::Waveform::Sine;
    tone.startHz = 200;
    tone.endHz = 800;
    tone.held = 1.0f;
    tone.envelope = {.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f, .release = 0.01f};
    const auto s = tone.Render(kRate);
    // The held second plus the 0.01 s release, rounded up to a whole sample.
    EXPECT_EQ(s.size(), static_cast<std::size_t>(std::ceil(1.01f * kRate)));
    // Even in pitch: about 200 Hz at the start, 400 Hz halfway, 800 Hz at the end
    // (zero crossings in 1/20 s windows).
    EXPECT_NEAR(Crossings(s, 0, kRate / 20), 20, 3);
    // A glide linear in Hz would be at 500 Hz here and give 50 crossings, so this window tells the
    // two apart.
    EXPECT_NEAR(Crossings(s, kRate / 2 - kRate / 40, kRate / 2 + kRate / 40), 40, 3);
    // The pitch still rises within the window, averaging about 773 Hz, hence some 77 crossings
    // rather than 80.
    EXPECT_NEAR(Crossings(s, kRate - kRate / 20, kRate), 80, 3);
}

TEST(SynthTest, LowPassKeepsLowsAndCutsHighs) {
    auto through = [](float hz) {
        rt::SynthFilter f;
        f.Set(rt::SynthFilter::Mode::LowPass, 500, 0.707f, kRate);
        std::vector<float> s(kRate / 4);
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = f.Process(std::sin(2 * std::numbers::pi_v<float> * hz * i / kRate));
        // Gives the gain: a unit sine has an RMS of sqrt(0.5). The first half is left out because
        // the filter is still settling from silence.
        return Rms(s, s.size() / 2) / std::sqrt(0.5f);
    };
    EXPECT_GT(through(100), 0.95f);
    // 10 kHz is 20 times the cutoff. A first-order slope would still pass about 1/20 = 0.05, so
    // this asks for a steeper one.
    EXPECT_LT(through(10000), 0.01f);
}

TEST(SynthTest, SequencerLoopsSeamlesslyAndRepeatsShortPatterns) {
    auto make = [](std::initializer_list<const char*> patterns) {
        rt::SynthSequencer seq;
        seq.tempo = 120;
        seq.peak = 0.5f;
        rt::SynthInstrument organ;
        organ.tone.wave = rt::Waveform::Sine;
        organ.tone.envelope = {.attack = 0.01f, .decay = 0.0f, .sustain = 1.0f, .release = 0.3f};
        const int id = seq.AddInstrument(organ);
        for (const char* p : patterns)
            EXPECT_TRUE(seq.AddTrack(id, p));
        return seq;
    };
    // Only a note at the very end, still sounding at the loop point.
    const auto tail = make({". . . . . . . . . . . . . . E4 -"}).RenderLoop("tail", kRate);
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->channels(), 2);
    // Sixteen steps of 0.125 s at tempo 120. The release past the end does not lengthen the clip.
    EXPECT_EQ(tail->frames(), static_cast<std::size_t>(2 * kRate));
    EXPECT_NEAR(rt::SynthMix::Peak(tail->samples()), 0.5f, 1e-6f);
    // E4 is held through steps 14 and 15, right up to the loop's end, so what sounds here is its
    // release wrapped round.
    EXPECT_GT(
        rt::SynthMix::Peak(std::vector<float>(tail->samples().begin() + 200, tail->samples().begin() + 400)),
        0.1f)
        << "its release sounds over the start";
    // At 0.5 a 330 Hz sine moves at most 0.024 between samples; a click jumps far more.
    const std::size_t last = tail->frames() - 1;
    // In a loop the last frame is followed by frame 0, so the two must be as close as any
    // neighbours.
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LT(std::fabs(tail->Sample(0, ch) - tail->Sample(last, ch)), 0.025f) << "no click at the seam";

    auto seq = make({"A3 - - - . . . . . . . . . . E4 -", ". . C5 ."});
    EXPECT_EQ(seq.steps(), 16) << "the short pattern repeats to fill the long one";
    EXPECT_FLOAT_EQ(seq.loopSeconds(), 2.0f);
    EXPECT_EQ(seq.RenderLoop("a", kRate)->samples(), seq.RenderLoop("b", kRate)->samples())
        << "renders are repeatable";
    seq.renderThreads = 1;
    const auto alone = seq.RenderLoop("alone", kRate);
    seq.renderThreads = 4;
    EXPECT_EQ(alone->samples(), seq.RenderLoop("side by side", kRate)->samples())
        << "tracks rendered side by side give the same samples";
}

TEST(SynthTest, SequencerRejectsBadPatterns) {
    rt::LogCapture log;
    rt::SynthSequencer seq;
    EXPECT_FALSE(seq.AddTrack(0, "C4"));
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "SynthSequencer: no instrument 0 for the track 'C4'"));
    const int id = seq.AddInstrument({});
    // Steps count from 0, the hold mark included, so Q7 is step 2. The valid C4 before it must not
    // be kept either.
    EXPECT_FALSE(seq.AddTrack(id, "C4 - Q7 ."));
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error,
                               "SynthSequencer: bad token 'Q7' at step 2 of the track 'C4 - Q7 .'"));
    EXPECT_EQ(seq.steps(), 0) << "a bad track adds nothing";
    EXPECT_FALSE(seq.RenderLoop("empty"));
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "SynthSequencer: 'empty' has no steps to render"));
}

TEST(SynthTest, FoldTailWrapsOntoTheStart) {
    std::vector<float> s = {1, 2, 3, 4, 5, 6, 7};
    // Frame i lands on i mod 3, so a tail longer than the loop wraps more than once, and the
    // buffer is cut to 3 frames.
    rt::SynthMix::FoldTail(s, 1, 3);
    EXPECT_EQ(s, (std::vector<float>{1 + 4 + 7, 2 + 5, 3 + 6}));
}

TEST(SynthTest, SequencerGivesTheSameSamplesForAnyPieceSize) {
    // A half-second loop whose last note rings on for more than two loops, so its tail
    // wraps onto the start twice; seeded noise, a moving filter, vibrato, detune, pans,
    // the echo and the low-pass all carry state that a piece must pick up exactly.
    rt::SynthSequencer seq;
    seq.tempo = 480;
    seq.echoWet = 0.3f;
    seq.echoFeedback = 0.4f;
    seq.lowPassHz = 6000;
    rt::SynthInstrument lead;
    lead.tone.wave = rt::Waveform::Saw;
    // C5 starts at step 15 of 0.03125 s and is let go at 0.5 s; with 0.6 s of release it rings
    // until 1.1 s, past two loops of 0.5 s.
    lead.tone.envelope = {.attack = 0.01f, .decay = 0.05f, .sustain = 0.6f, .release = 0.6f};
    lead.tone.cutoffStartHz = 3000;
    lead.tone.cutoffEndHz = 600;
    lead.tone.vibratoHz = 5;
    lead.tone.vibratoSemitones = 0.2f;
    lead.tone.detuneCents = 8;
    lead.glideSemitones = 2;
    lead.pan = -0.4f;
    rt::SynthInstrument hat;
    hat.tone.wave = rt::Waveform::Noise;
    hat.tone.envelope = {.attack = 0.001f, .decay = 0.02f, .sustain = 0.1f, .release = 0.03f};
    hat.pan = 0.5f;
    ASSERT_TRUE(seq.AddTrack(seq.AddInstrument(lead), "C4 - E4 . G4 - - . A4 . . . . . . C5"));
    ASSERT_TRUE(seq.AddTrack(seq.AddInstrument(hat), "x . X . x x . X", 0.5f));
    const auto loopFrames = static_cast<std::size_t>(std::lround(seq.loopSeconds() * kRate));
    ASSERT_EQ(loopFrames, static_cast<std::size_t>(kRate / 2));

    // The whole loop made at once, note by note, as the sequencer's rules say: each
    // track's notes (seeds counted on across the tracks) into a buffer of its own,
    // its tail folded, then panned in; the echo, the low-pass and the level last.
    struct Note {
        int step, length;
        const char* name;
        float velocity;
    };
    // A note's length counts its own step and the hold marks after it: "G4 - -" at step 4 is 3
    // long.
    const std::vector<Note> leadNotes = {
        {0, 2, "C4", 1}, {2, 1, "E4", 1}, {4, 3, "G4", 1}, {8, 1, "A4", 1}, {15, 1, "C5", 1}};
    std::vector<Note> hatNotes;
    // The eight-step pattern plays twice to fill sixteen. A small x is a hit at velocity 0.7, a
    // capital X one at full velocity.
    for (int repeat : {0, 8})
        for (Note n : std::vector<Note>{{0, 1, "A4", 0.7f},
                                        {2, 1, "A4", 1},
                                        {4, 1, "A4", 0.7f},
                                        {5, 1, "A4", 0.7f},
                                        {7, 1, "A4", 1}})
            hatNotes.push_back({n.step + repeat, 1, n.name, n.velocity});
    std::vector<float> expected(2 * loopFrames, 0.0f);
    std::uint32_t seed = 1;
    std::size_t rung = 0; // frames until the last note falls silent
    for (const auto& [ins, notes, volume] :
         {std::tuple{lead, leadNotes, 1.0f}, std::tuple{hat, hatNotes, 0.5f}}) {
        std::vector<float> mono(loopFrames, 0.0f);
        for (const Note& n : notes) {
            rt::SynthTone tone = ins.tone;
            tone.endHz = *rt::SynthSequencer::NoteFrequency(n.name);
            tone.startHz = tone.endHz * std::exp2(ins.glideSemitones / 12.0f);
            tone.glideSeconds = ins.glideSeconds;
            tone.held = seq.stepSeconds() * static_cast<float>(n.length);
            tone.volume *= n.velocity;
            // The lead's five notes take counts 1 to 5 and the hat's ten take 6 to 15, so the
            // order of tracks and notes decides the noise.
            tone.seed = ins.tone.seed + seed++;
            tone.RenderInto(mono, static_cast<std::size_t>(std::lround(n.step * seq.stepSeconds() * kRate)),
                            kRate);
        }
        // Must be read before FoldTail cuts the buffer back to the loop.
        rung = std::max(rung, mono.size());
        rt::SynthMix::FoldTail(mono, 1, loopFrames);
        rt::SynthMix::AddPanned(expected, mono, ins.pan, volume);
    }
    ASSERT_GT(rung, 2 * loopFrames) << "the last note rings on past two loops";
    rt::SynthMix::LoopEcho(expected, kRate, seq.stepSeconds() * 3, seq.echoFeedback, seq.echoWet);
    rt::SynthMix::LoopLowPass(expected, kRate, seq.lowPassHz);
    // Comes last because the echo and the low-pass both change the peak it scales by.
    rt::SynthMix::Normalize(expected, seq.peak);

    seq.renderThreads = 1;
    seq.pieceFrames = loopFrames;
    const auto whole = seq.RenderLoop("whole", kRate);
    ASSERT_TRUE(whole);
    // Exact on purpose: float sums depend on the order of adding, so the sequencer has to mix in
    // the same order as above.
    EXPECT_EQ(whole->samples(), expected);
    struct Case {
        std::size_t pieceFrames;
        int threads;
    };
    const Case cases[] = {
        {loopFrames - 1, 1}, // a last piece of one frame
        {loopFrames + 5, 3}, // one piece, larger than the loop
        {4096, 1},
        {4096, 3},
        {1378, 3}, // about a step: edges near the notes' starts
        {331, 2},
    };
    for (const Case& c : cases) {
        seq.pieceFrames = c.pieceFrames;
        seq.renderThreads = c.threads;
        const auto pieces = seq.RenderLoop("pieces", kRate);
        ASSERT_TRUE(pieces);
        EXPECT_EQ(pieces->samples(), whole->samples())
            << c.pieceFrames << " frames a piece, " << c.threads << " threads";
    }
    // Rounding must be the final step, so the result equals the float loop converted afterwards.
    // Only the 16-bit samples are kept, at half the bytes.
    seq.sixteenBit = true;
    const auto rounded = seq.RenderLoop("16-bit", kRate);
    ASSERT_TRUE(rounded && rounded->sixteenBit());
    EXPECT_TRUE(rounded->samples().empty());
    EXPECT_EQ(rounded->samples16(), rt::AudioClip::ToSixteenBit(whole->samples()));
    EXPECT_EQ(rounded->bytes() * 2, whole->bytes());
}

} // namespace
