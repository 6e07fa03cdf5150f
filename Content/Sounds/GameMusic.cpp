/*
 * Composes five looping music tracks and renders them to audio clips. Every track function follows
 * the same path: it sets tempo, echo, filter and level on a fresh SynthSequencer, wraps that in a
 * Song, registers instruments as parts, writes sections bar by bar from chord lists and text
 * patterns, then closes the song and renders the sequencer as a loop. The order matters, because
 * Play needs the ids that Part returned and a section already opened, and Finish comes before
 * RenderLoop. The tracks share only the small instrument recipes and scales below, so a changed
 * recipe alters the sound of every track that uses it, while a pattern changes just its own.
 */
#include "Content/Sounds/GameMusic.h"

#include "Content/Sounds/GameSounds.h"
#include "Content/Sounds/Song.h"
#include "Content/Sounds/SongWriter.h"
#include "Runtime/Audio/SynthSequencer.h"

#include <string>
#include <vector>

namespace game {

namespace {

using rt::SynthEnvelope;
using rt::SynthInstrument;
using rt::SynthSequencer;
using rt::Waveform;
using W = SongWriter;

// Taken from GameSounds rather than written out here, so the five tracks cannot drift from the
// rate used there. It has to stay a compile-time constant for this constexpr to build.
constexpr int kRate = GameSounds::kSampleRate;

// Semitones above the key note for the seven scale degrees. Degree 5 tells the last two apart: 8
// in minor, 9 in dorian. From E that is C against C sharp. These vectors are filled in during
// program start-up, so the track functions must not be called from another source file's static
// initializer.
const std::vector<int> kMajor{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian{0, 2, 3, 5, 7, 9, 10};

// Keeps the chord tables below short. The first argument is one low root, the second the tones
// voiced above it, as note names split by spaces.
Chord C(std::string_view root, std::string_view tones) { return W::MakeChord(root, tones); }

// The base of every recipe below. Fields not named here keep SynthInstrument's defaults, and a
// recipe then overrides what it needs. The envelope is filled by position, as attack, decay,
// sustain level and release, so swapping two of its numbers still compiles but changes the sound.
// Pan is centred at 0, and opposite signs put parts on opposite sides.
SynthInstrument Instrument(Waveform wave, SynthEnvelope env, float volume, float pan = 0) {
    SynthInstrument ins;
    ins.tone.wave = wave;
    ins.tone.envelope = env;
    ins.tone.volume = volume;
    ins.pan = pan;
    return ins;
}

// A saw is rich in overtones, so the low cutoff is what makes it soft, and the detune in cents
// thickens it. Slow attacks, up to 1.4 s for the menu's strings, come from the caller's envelope.
SynthInstrument Pad(float cutoff, float detune, SynthEnvelope env, float volume, float pan = 0) {
    SynthInstrument pad = Instrument(Waveform::Saw, env, volume, pan);
    pad.tone.detuneCents = detune;
    pad.tone.cutoffStartHz = cutoff;
    return pad;
}

// Drum patterns carry x marks instead of note names, so the pitch comes from hitHz. The glide
// starts 24 semitones, two octaves, above it: a 50 Hz kick begins at 50 × 4 = 200 Hz and drops to
// 50 within 45 ms, which gives the knock at the front of the thump.
SynthInstrument Kick(float hz, float volume) {
    SynthInstrument kick = Instrument(Waveform::Sine, {0.002f, 0.1f, 0.3f, 0.12f}, volume);
    kick.hitHz = hz;
    kick.glideSemitones = 24;
    kick.glideSeconds = 0.045f;
    return kick;
}

// Serves for hats, snares, brushes, wood block and gurgle alike. What separates them is the
// envelope and the cutoff: the hats last a few hundredths of a second and stay bright, while the
// fish belly's gurgle is cut at 420 Hz and swells over 0.05 s.
SynthInstrument Noise(float hz, float cutoff, SynthEnvelope env, float volume, float pan = 0) {
    SynthInstrument n = Instrument(Waveform::Noise, env, volume, pan);
    n.hitHz = hz;
    n.tone.cutoffStartHz = cutoff;
    return n;
}

// A soft struck bell with a little shimmer.
SynthInstrument Bell(float volume, float pan) {
    // The vibrato is only 0.06 of a semitone, or 6 cents, so it reads as shimmer and not as a
    // wavering pitch.
    SynthInstrument bell = Instrument(Waveform::Sine, {0.004f, 0.35f, 0.25f, 0.45f}, volume, pan);
    bell.tone.vibratoHz = 5;
    bell.tone.vibratoSemitones = 0.06f;
    return bell;
}

// A breathy lead: slow attack, vibrato, a little glide into each note.
SynthInstrument Flute(float volume, float pan) {
    SynthInstrument flute = Instrument(Waveform::Triangle, {0.06f, 0.2f, 0.75f, 0.25f}, volume, pan);
    flute.tone.vibratoHz = 5.2f;
    flute.tone.vibratoSemitones = 0.15f;
    flute.tone.detuneCents = 6;
    // A negative glide starts below the note: here one semitone under, reaching it after 0.06 s. A
    // positive one, as in the kick, starts above.
    flute.glideSemitones = -1;
    flute.glideSeconds = 0.06f;
    return flute;
}

// A plucked note that dies away quickly.
SynthInstrument Pluck(Waveform wave, float volume, float pan, float cutoff = 3000) {
    SynthInstrument pluck = Instrument(wave, {0.002f, 0.12f, 0.15f, 0.12f}, volume, pan);
    pluck.tone.cutoffStartHz = cutoff;
    // The filter closes as the note fades, so the pluck starts bright and ends dull. The end is
    // always 0.3 of the start: the default 3000 Hz falls to 900, and the 5000 used by Level11
    // falls to 1500.
    pluck.tone.cutoffEndHz = cutoff * 0.3f;
    pluck.tone.pulseWidth = 0.3f;
    return pluck;
}

// A chiptune-ish square lead.
SynthInstrument Lead(float volume, float pan, float cutoff = 3200) {
    SynthInstrument lead = Instrument(Waveform::Square, {0.01f, 0.1f, 0.6f, 0.1f}, volume, pan);
    lead.tone.cutoffStartHz = cutoff;
    lead.tone.vibratoHz = 5.5f;
    lead.tone.vibratoSemitones = 0.12f;
    lead.tone.pulseWidth = 0.35f;
    return lead;
}

// Wooden mallets: a sine that decays fast, with a hint of its octave.
SynthInstrument Mallet(float volume, float pan) {
    SynthInstrument m = Instrument(Waveform::Sine, {0.001f, 0.18f, 0.05f, 0.15f}, volume, pan);
    // 1200 cents is exactly one octave, so the detuned voice sounds as an overtone. A value
    // slightly off 1200 would beat against the note instead.
    m.tone.detuneCents = 1200;
    return m;
}

// Tiny sine blips that slide into pitch.
SynthInstrument Bubble(float volume, float pan, float glide) {
    // With a glide of -9 the blip starts nine semitones low, at about 0.59 of its pitch, and
    // rises; with 12 it starts an octave high and falls. Callers choose the direction by the sign.
    SynthInstrument b = Instrument(Waveform::Sine, {0.002f, 0.03f, 0.3f, 0.05f}, volume, pan);
    b.glideSemitones = glide;
    b.glideSeconds = 0.05f;
    return b;
}

// Level12 leaves the cutoff at 0 for its sine bass, which has no overtones to trim. The square and
// saw basses of Level11 and Level13 pass one and then set a lower end value themselves.
SynthInstrument Bass(Waveform wave, float volume, float cutoff = 0) {
    SynthInstrument b = Instrument(wave, {0.005f, 0.2f, 0.55f, 0.1f}, volume);
    b.tone.cutoffStartHz = cutoff;
    b.tone.pulseWidth = 0.3f;
    return b;
}

} // namespace

// Dreamy and slow, in F major: heard in the menu and on through the level select.
std::shared_ptr<rt::AudioClip> GameMusic::Menu() {
    // The sequencer is declared before the Song built on it, so it outlives the song, and it is
    // the sequencer that gets rendered at the end.
    SynthSequencer seq;
    seq.sixteenBit = true; // minutes of music: half the memory, within 16-bit rounding
    seq.tempo = 92;
    seq.echoWet = 0.3f;
    seq.echoFeedback = 0.42f;
    seq.lowPassHz = 7500;
    seq.peak = 0.45f; // its sparse mix reads loud; level tracks are as loud at their volumes
    Song song(seq);
    // Part volumes set the balance between instruments, while seq.peak sets how loud the finished
    // mix is. Turning one part up therefore mostly pushes the others down.
    const int pad = song.Part(Pad(1100, 12, {0.6f, 0.5f, 0.8f, 0.9f}, 0.15f));
    // The attack of 1.4 s against the pad's 0.6 s lets the strings swell in behind the pad when
    // both play the same chords in the fifth section.
    const int strings = song.Part(Pad(2300, 22, {1.4f, 0.5f, 0.9f, 1.4f}, 0.11f, 0.2f));
    const int bass = song.Part(Instrument(Waveform::Triangle, {0.01f, 0.25f, 0.6f, 0.15f}, 0.5f));
    const int bell = song.Part(Bell(0.34f, 0.25f));
    const int flute = song.Part(Flute(0.26f, -0.15f));
    const int arp = song.Part(Pluck(Waveform::Triangle, 0.12f, -0.45f));
    const int bubble = song.Part(Bubble(0.15f, -0.5f, -9));
    const int shaker = song.Part(Noise(16000, 9000, {0.002f, 0.03f, 0.1f, 0.04f}, 0.06f, 0.4f));
    const int kick = song.Part(Kick(50, 0.4f));

    const Scale key{W::Midi("F4"), kMajor};
    // Some chords share their upper tones and differ only in the root: Fmaj7 and Dm9 are both F3
    // A3 C4 E4, and C6 and Am7 are both G3 A3 C4 E4. The bass part is what tells them apart.
    const Chord Fmaj7 = C("F2", "F3 A3 C4 E4"), Dm9 = C("D2", "F3 A3 C4 E4"),
                Bbmaj7 = C("Bb1", "F3 A3 Bb3 D4"), C6 = C("C2", "G3 A3 C4 E4"), Am7 = C("A1", "G3 A3 C4 E4"),
                Cadd9 = C("C2", "G3 C4 D4 E4"), Gm7 = C("G1", "F3 G3 Bb3 D4"), Dm7 = C("D2", "F3 A3 C4 D4");
    const std::vector<Chord> intro{Fmaj7, Dm9, Bbmaj7, C6};
    const std::vector<Chord> a{Fmaj7, Am7, Bbmaj7, Cadd9, Fmaj7, Am7, Gm7, Cadd9};
    const std::vector<Chord> b{Dm7, Am7, Bbmaj7, Fmaj7, Gm7, Am7, Bbmaj7, Cadd9};
    const std::vector<Chord> c{Bbmaj7, Cadd9, Am7, Dm7, Gm7, Cadd9, Fmaj7, Fmaj7};
    // In patterns a dot is a rest, a dash holds the note before it, and anything else starts a
    // note or hit. This one has 64 steps, four times the 16 of a drum row, so the bubbles come
    // round rarely. The space that ends the first literal matters, because the two literals are
    // joined directly and the dots on either side would otherwise merge into one token.
    const std::string bubbles = ". . . . . . . . . . . . . . C7 . . . . . . . G6 . . . . . . . . . "
                                ". . . . . . D7 . . . . . . . . . . . . . . . . . E7 . . C7 . . . . ";

    // The number given to Section equals the length of the chord lists played in it: 4 for the
    // intro, 8 for a, b and c. The same holds in the other tracks, so a longer chord list needs a
    // longer section.
    song.Section(4);
    song.Play(pad, W::Pad(intro));
    song.Play(arp, W::Arp(intro, ArpStyle::Eighths, 1));
    song.Play(bubble, bubbles);

    song.Section(8);
    song.Play(pad, W::Pad(a));
    song.Play(bass, W::Bass(a, BassStyle::Held));
    // Melody phrases are written as scale degrees instead of note names, eight steps to a phrase.
    // Degrees count from 0, and 7 is the key note an octave up, since the scale has seven notes.
    // The last argument sets the register, so one set of phrases can be given to another
    // instrument at another height.
    song.Play(bell,
              W::Melody(key, a, "4 - - - 2 - 4 7", "6 - 4 - 2 - - -", "2 - 1 - 0 - - -", W::Midi("F5")));
    song.Play(arp, W::Arp(a, ArpStyle::UpDown));
    song.Play(shaker, ". . x . . . x . . . x . . . x x ");

    song.Section(8);
    song.Play(pad, W::Pad(b));
    song.Play(bass, W::Bass(b, BassStyle::RootFifth));
    song.Play(flute,
              W::Melody(key, b, "0 2 4 - 7 - 6 4", "2 - - 4 2 1 0 -", "4 - - - - - . .", W::Midi("C5")));
    song.Play(arp, W::Arp(b, ArpStyle::Broken));
    song.Play(shaker, ". . x . . . x . . . x . . . x x ");
    song.Play(kick, "X . . . . . . . . . x . . . . . ");

    // The drums and the plucked arpeggio drop out here and the strings take over from the pad,
    // which makes room for the bell and the lower flute line to sound together.
    song.Section(8);
    song.Play(strings, W::Pad(c));
    song.Play(bass, W::Bass(c, BassStyle::Walk));
    song.Play(bell,
              W::Melody(key, c, "7 - 6 - 4 - 2 -", "4 - - 2 4 - 6 -", "0 - - - - - - -", W::Midi("F5")));
    song.Play(flute,
              W::Melody(key, c, "4 - - - 2 - - -", "2 - - - 4 - - -", "0 - - - - - - -", W::Midi("F4")));
    song.Play(bubble, bubbles);

    song.Section(8);
    song.Play(pad, W::Pad(a));
    song.Play(strings, W::Pad(a));
    song.Play(bass, W::Bass(a, BassStyle::RootFifth));
    song.Play(flute,
              W::Melody(key, a, "4 - - 2 4 - 7 -", "6 - 7 - 4 - - -", "2 - 1 - 0 - - -", W::Midi("C5")));
    // The flute has the tune in this section, so the bell takes over the arpeggio and the plucked
    // part stays silent.
    song.Play(bell, W::Arp(a, ArpStyle::Eighths, 1));
    song.Play(shaker, ". . x . . x x . . . x . . x x x ");
    song.Play(kick, "X . . . . . . . X . . . . . . . ");

    // Ends on the same four chords the track opens with, without drums, so the jump back to the
    // start is hard to hear.
    song.Section(4);
    song.Play(pad, W::Pad(intro));
    song.Play(bell,
              W::Melody(key, intro, "4 - - - - - . .", "2 - - - - - . .", "1 - - - - - - -", W::Midi("F5")));
    song.Play(bubble, bubbles);
    song.Finish();
    return seq.RenderLoop("music_menu", kRate);
}

// Bright and bouncy, in C major / A minor: the coral shallows.
std::shared_ptr<rt::AudioClip> GameMusic::Level11() {
    SynthSequencer seq;
    seq.sixteenBit = true; // minutes of music: half the memory, within 16-bit rounding
    seq.tempo = 124;
    seq.echoWet = 0.18f;
    seq.echoFeedback = 0.3f;
    seq.lowPassHz = 9000;
    seq.peak = 0.8f; // a quiet, spacious mix: more peak for the same loudness as the others
    Song song(seq);
    const int kick = song.Part(Kick(52, 0.75f));
    const int snare = song.Part(Noise(22050, 5500, {0.001f, 0.08f, 0.15f, 0.1f}, 0.3f));
    // The hat's own 14000 Hz cutoff lies above the 9000 Hz low-pass of the whole mix, so the mix
    // setting decides how bright it can get.
    const int hat = song.Part(Noise(22050, 14000, {0.001f, 0.02f, 0.1f, 0.03f}, 0.1f, 0.3f));
    SynthInstrument bassIns = Bass(Waveform::Square, 0.3f, 1100);
    // Makes the filter fall from 1100 to 350 Hz over a note, for a bouncy bass. Such changes to a
    // recipe are made before the instrument is handed to Part.
    bassIns.tone.cutoffEndHz = 350;
    const int bass = song.Part(bassIns);
    const int arp = song.Part(Pluck(Waveform::Triangle, 0.14f, -0.45f, 5000));
    const int lead = song.Part(Lead(0.2f, 0.2f));
    const int bell = song.Part(Bell(0.3f, -0.2f));
    const int flute = song.Part(Flute(0.26f, 0.15f));
    const int pad = song.Part(Pad(1500, 14, {0.2f, 0.3f, 0.8f, 0.4f}, 0.08f));
    const int bubble = song.Part(Bubble(0.12f, 0.55f, -9));

    const Scale key{W::Midi("C5"), kMajor};
    // Cm holds G, C and E natural, which is the C major triad and fits the C major key. The chords
    // here use only notes of that scale.
    const Chord Am = C("A1", "A3 C4 E4"), F = C("F1", "A3 C4 F4"), Cm = C("C2", "G3 C4 E4"),
                G = C("G1", "G3 B3 D4"), Em = C("E2", "G3 B3 E4"), Dm = C("D2", "A3 D4 F4");
    const std::vector<Chord> a{Am, F, Cm, G, Am, F, G, G};
    const std::vector<Chord> b{F, G, Em, Am, F, G, Cm, Cm};
    const std::vector<Chord> c{Dm, Am, F, Cm, Dm, Em, F, G};
    const std::vector<Chord> brk{Am, F, Cm, G};
    // The kick falls on steps 1, 9 and 11 of 16 and the snare below on 5 and 13, so they never
    // land together. The snare's light hit on step 16 leads into the next bar.
    const std::string beat = "X . . . . . . . X . x . . . . . ";
    const std::string backbeat = ". . . . X . . . . . . . X . . x ";

    song.Section(4);
    song.Play(pad, W::Pad(brk));
    song.Play(arp, W::Arp(brk, ArpStyle::Up));
    song.Play(hat, ". . x . . . x . . . x . . . x x ");

    song.Section(8);
    song.Play(kick, beat);
    song.Play(snare, backbeat);
    song.Play(hat, "x . x . x . x . x . x . x . x x ");
    song.Play(bass, W::Bass(a, BassStyle::Octaves));
    song.Play(arp, W::Arp(a, ArpStyle::Up));
    song.Play(lead,
              W::Melody(key, a, "4 - 4 . 2 . 4 7", "6 - 4 - 2 . . .", "1 - 2 - 4 - . .", W::Midi("C5")));

    song.Section(8);
    song.Play(kick, "X . . . . . x . X . . . . . . . ");
    song.Play(snare, backbeat);
    song.Play(hat, "x x x . x x x . x x x . x x x x ");
    song.Play(bass, W::Bass(b, BassStyle::RootFifth));
    song.Play(arp, W::Arp(b, ArpStyle::Broken));
    // These phrases return in the last section on the lead, an octave lower, and the lead's tune
    // from the section before returns two sections on. Change such pairs together to keep the
    // reprise recognisable.
    song.Play(bell,
              W::Melody(key, b, "0 2 4 2 7 - 4 -", "2 4 6 4 2 - . .", "0 - - - - - . .", W::Midi("C6")));
    song.Play(pad, W::Pad(b));

    song.Section(8);
    song.Play(kick, beat);
    song.Play(snare, backbeat);
    song.Play(hat, "x . x . x . x . x . x . x . x x ");
    song.Play(bass, W::Bass(a, BassStyle::Octaves));
    song.Play(arp, W::Arp(a, ArpStyle::UpDown));
    song.Play(lead,
              W::Melody(key, a, "4 - 4 . 2 . 4 7", "6 - 4 - 2 . . .", "1 - 2 - 4 - . .", W::Midi("C5")));
    // The bell enters on steps 3 and 7 of the phrase. In the first phrase it doubles the rhythm of
    // the lead from above; in the second its step 7 falls in the lead's rest and answers it.
    song.Play(bell,
              W::Melody(key, a, ". . 7 . . . 9 .", ". . 6 . . . 4 .", ". . 4 - - - . .", W::Midi("C6")));

    song.Section(8);
    song.Play(kick, "X . . . . . . . . . . . . . . . ");
    song.Play(hat, ". . x . . . x . . . x . . . x . ");
    song.Play(bass, W::Bass(c, BassStyle::Walk));
    song.Play(pad, W::Pad(c));
    song.Play(flute,
              W::Melody(key, c, "2 - - 4 - - 7 -", "6 - 4 - 2 - - -", "4 - - - 3 - 2 -", W::Midi("C5")));
    song.Play(bubble, ". . . . . . . . . . . . . . C7 . . . . . . . G6 . . . . . . E7 . . ");

    song.Section(4);
    song.Play(pad, W::Pad(brk));
    song.Play(arp, W::Arp(brk, ArpStyle::Eighths, 1));
    song.Play(bass, W::Bass(brk, BassStyle::Held));
    // Silent for 60 of its 64 steps, then four quick hits that lead into the closing section. The
    // length matches the four bars here, so the fill arrives at the very end.
    song.Play(snare, ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . "
                     ". . . . . . . . . . . . . . . . . . . . . . . . . . . . x x X x ");

    song.Section(8);
    song.Play(kick, beat);
    song.Play(snare, backbeat);
    song.Play(hat, "x x x . x x x . x x x . x x x x ");
    song.Play(bass, W::Bass(b, BassStyle::Octaves));
    song.Play(arp, W::Arp(b, ArpStyle::Up, 1));
    song.Play(lead,
              W::Melody(key, b, "0 2 4 2 7 - 4 -", "2 4 6 4 2 - . .", "0 - - - - - . .", W::Midi("C5")));
    song.Play(pad, W::Pad(b));
    song.Finish();
    return seq.RenderLoop("music_1-1", kRate);
}

// Curious and swaying, in E dorian: mallets and a flute among the kelp.
std::shared_ptr<rt::AudioClip> GameMusic::Level12() {
    SynthSequencer seq;
    seq.sixteenBit = true; // minutes of music: half the memory, within 16-bit rounding
    seq.tempo = 108;
    seq.echoWet = 0.26f;
    seq.echoFeedback = 0.38f;
    seq.lowPassHz = 8000;
    seq.peak = 0.62f;
    Song song(seq);
    const int kick = song.Part(Kick(48, 0.6f));
    const int brush = song.Part(Noise(22050, 7000, {0.004f, 0.06f, 0.2f, 0.08f}, 0.16f, -0.25f));
    const int block = song.Part(Noise(2400, 3000, {0.001f, 0.015f, 0.1f, 0.02f}, 0.18f, 0.35f));
    const int bass = song.Part(Bass(Waveform::Sine, 0.55f));
    const int mallet = song.Part(Mallet(0.3f, -0.3f));
    const int kalimba = song.Part(Pluck(Waveform::Triangle, 0.16f, 0.4f, 4000));
    const int flute = song.Part(Flute(0.27f, 0.1f));
    const int bell = song.Part(Bell(0.26f, -0.35f));
    const int strings = song.Part(Pad(1800, 18, {0.9f, 0.5f, 0.85f, 1.0f}, 0.1f));

    // In E dorian degree 5 is C sharp (E plus 9 semitones), the note that brightens the A chord.
    // The chords Cc and Am hold C natural, which is outside this scale, so a tune that rests on
    // degree 5 over them will rub.
    const Scale key{W::Midi("E4"), kDorian};
    const Chord Em = C("E2", "G3 B3 E4"), A = C("A1", "A3 C#4 E4"), Cc = C("C2", "G3 C4 E4"),
                D = C("D2", "F#3 A3 D4"), Am = C("A1", "A3 C4 E4"), Bm = C("B1", "F#3 B3 D4"),
                G = C("G1", "G3 B3 D4");
    const std::vector<Chord> a{Em, A, Em, A, Cc, D, Em, Em};
    const std::vector<Chord> b{Am, Bm, Cc, D, Am, Bm, Em, Em};
    const std::vector<Chord> c{Cc, G, D, Em, Cc, G, D, D};
    const std::vector<Chord> intro{Em, A, Em, A};
    // Hits on steps 1, 7 and 11 leave gaps of 6, 4 and 6 steps. That uneven spacing is the sway;
    // moving the middle hit to step 9 would turn it into a plain march.
    const std::string sway = "X . . . . . x . . . X . . . . . ";

    song.Section(4);
    song.Play(mallet, W::Arp(intro, ArpStyle::Broken));
    song.Play(block, ". . . . x . . . . . . . x . x . ");

    song.Section(8);
    song.Play(kick, sway);
    song.Play(brush, ". . x . . . x . . . x . . . x x ");
    song.Play(block, ". . . . x . . . . . . . x . . . ");
    song.Play(bass, W::Bass(a, BassStyle::RootFifth));
    song.Play(mallet, W::Arp(a, ArpStyle::Broken));
    song.Play(flute,
              W::Melody(key, a, "4 - 2 . 4 - 6 -", "5 - 4 - 2 - . .", "4 - 3 - 2 - 0 -", W::Midi("E5")));

    song.Section(8);
    song.Play(kick, sway);
    song.Play(brush, "x . x . x . x . x . x . x . x x ");
    song.Play(bass, W::Bass(b, BassStyle::Walk));
    song.Play(kalimba, W::Arp(b, ArpStyle::UpDown, 1));
    song.Play(strings, W::Pad(b));
    song.Play(bell,
              W::Melody(key, b, "0 - 2 - 4 - 2 -", "4 - 6 - 7 - . .", "0 - - - - - . .", W::Midi("E5")));

    song.Section(8);
    song.Play(kick, "X . . . . . . . . . . . . . . . ");
    song.Play(block, ". . . . x . . . . . . . x . x . ");
    song.Play(bass, W::Bass(c, BassStyle::Held));
    song.Play(strings, W::Pad(c));
    song.Play(mallet, W::Arp(c, ArpStyle::Eighths, 1));
    song.Play(flute,
              W::Melody(key, c, "7 - - - 6 - 4 -", "4 - - 2 4 - - -", "2 - 1 - 0 - - -", W::Midi("E5")));

    song.Section(8);
    song.Play(kick, sway);
    song.Play(brush, ". . x . . . x . . . x . . . x x ");
    song.Play(block, ". . . . x . . . . . . . x . . . ");
    song.Play(bass, W::Bass(a, BassStyle::RootFifth));
    song.Play(kalimba, W::Arp(a, ArpStyle::Up));
    // The flute's tune from the second section, now on the bell with the same phrases and
    // register. The flute below moves to long held notes under it so that the two don't compete.
    song.Play(bell,
              W::Melody(key, a, "4 - 2 . 4 - 6 -", "5 - 4 - 2 - . .", "4 - 3 - 2 - 0 -", W::Midi("E5")));
    song.Play(flute,
              W::Melody(key, a, "0 - - - - - - -", "2 - - - - - - -", "0 - - - - - - -", W::Midi("B4")));

    song.Section(4);
    song.Play(mallet, W::Arp(intro, ArpStyle::Broken));
    song.Play(strings, W::Pad(intro));
    song.Play(block, ". . . . x . . . . . . . x . x . ");
    song.Finish();
    return seq.RenderLoop("music_1-2", kRate);
}

// Driving and dark, in D minor: the deep trench.
std::shared_ptr<rt::AudioClip> GameMusic::Level13() {
    SynthSequencer seq;
    seq.sixteenBit = true; // minutes of music: half the memory, within 16-bit rounding
    seq.tempo = 132;
    seq.echoWet = 0.2f;
    seq.echoFeedback = 0.35f;
    seq.lowPassHz = 8000;
    seq.peak = 0.62f;
    Song song(seq);
    const int kick = song.Part(Kick(46, 0.8f));
    const int snare = song.Part(Noise(22050, 4500, {0.001f, 0.09f, 0.15f, 0.12f}, 0.3f));
    const int hat = song.Part(Noise(22050, 12000, {0.001f, 0.015f, 0.1f, 0.02f}, 0.09f, -0.3f));
    SynthInstrument bassIns = Bass(Waveform::Saw, 0.26f, 900);
    bassIns.tone.cutoffEndHz = 260;
    // Replaces the whole envelope that Bass() set. The lower sustain and the release halved to
    // 0.05 s keep the notes apart in the busy octave and pulse lines at this track's faster tempo.
    bassIns.tone.envelope = {0.003f, 0.1f, 0.3f, 0.05f};
    const int bass = song.Part(bassIns);
    SynthInstrument arpIns = Pluck(Waveform::Saw, 0.1f, 0.45f, 2600);
    // Resonance lifts the sound around the cutoff, so the pluck's closing filter, from 2600 down
    // to 780 Hz, is heard as a sweep.
    arpIns.tone.resonance = 1.8f;
    const int arp = song.Part(arpIns);
    SynthInstrument leadIns = Lead(0.19f, -0.15f, 2600);
    leadIns.tone.detuneCents = 9;
    const int lead = song.Part(leadIns);
    const int bell = song.Part(Bell(0.28f, 0.3f));
    SynthInstrument darkPad = Pad(800, 16, {0.8f, 0.5f, 0.85f, 0.9f}, 0.14f);
    darkPad.tone.resonance = 1.3f;
    const int pad = song.Part(darkPad);

    const Scale key{W::Midi("D4"), kMinor};
    const Chord Dm = C("D2", "A3 D4 F4"), Bb = C("Bb1", "F3 Bb3 D4"), Cc = C("C2", "G3 C4 E4"),
                Am = C("A1", "A3 C4 E4"), Gm = C("G1", "G3 Bb3 D4"), F = C("F1", "A3 C4 F4");
    const std::vector<Chord> a{Dm, Bb, Cc, Am, Dm, Bb, Gm, Am};
    const std::vector<Chord> b{Gm, Dm, Bb, F, Gm, Dm, Bb, Cc};
    // Each chord stands twice, so the harmony moves at half speed in the breakdown while the list
    // still has the eight entries its section needs.
    const std::vector<Chord> brk{Dm, Dm, Bb, Bb, Gm, Gm, Am, Am};
    const std::vector<Chord> c{F, Cc, Gm, Dm, Bb, F, Gm, Am};
    const std::vector<Chord> intro{Dm, Bb, Gm, Am};
    // The kick lands on steps 1, 5, 9 and 13, an even pulse, and the snare in the next pattern
    // doubles its second and fourth hits.
    const std::string four = "X . . . x . . . X . . . x . . . ";
    const std::string back = ". . . . X . . . . . . . X . . . ";

    song.Section(4);
    song.Play(pad, W::Pad(intro));
    song.Play(bass, W::Bass(intro, BassStyle::Pulse));
    song.Play(hat, "x . x . x . x . x . x . x . x . ");

    song.Section(8);
    song.Play(kick, four);
    song.Play(snare, back);
    song.Play(hat, "x x x x x x x x x x x x x x x x ");
    song.Play(bass, W::Bass(a, BassStyle::Octaves));
    song.Play(arp, W::Arp(a, ArpStyle::Up));
    song.Play(lead,
              W::Melody(key, a, "0 . 0 2 4 - 2 .", "4 - 5 4 2 - 0 -", "4 - 3 - 2 - 1 -", W::Midi("D5")));

    song.Section(8);
    song.Play(kick, four);
    song.Play(snare, ". . . . X . . . . . . . X . X . ");
    song.Play(hat, "x . x x x . x x x . x x x . x x ");
    song.Play(bass, W::Bass(b, BassStyle::RootFifth));
    song.Play(arp, W::Arp(b, ArpStyle::Broken));
    song.Play(pad, W::Pad(b));
    song.Play(bell,
              W::Melody(key, b, "4 - - 2 4 - 7 -", "6 - 4 - 2 - - -", "0 - - - 1 - 2 -", W::Midi("D5")));

    // Kick and snare are left out for these eight bars, and the bass pulse alone keeps the drive.
    // Their return in the next section is what gives the tune its weight the second time.
    song.Section(8);
    song.Play(pad, W::Pad(brk));
    song.Play(bass, W::Bass(brk, BassStyle::Pulse));
    song.Play(arp, W::Arp(brk, ArpStyle::Eighths, 1));
    song.Play(hat, ". . x . . . x . . . x . . . x . ");
    song.Play(bell,
              W::Melody(key, brk, "7 - - - - - . .", "4 - - - - - . .", "2 - - - 1 - - -", W::Midi("D5")));

    song.Section(8);
    song.Play(kick, four);
    song.Play(snare, back);
    song.Play(hat, "x x x x x x x x x x x x x x x x ");
    song.Play(bass, W::Bass(a, BassStyle::Octaves));
    song.Play(arp, W::Arp(a, ArpStyle::UpDown));
    song.Play(lead,
              W::Melody(key, a, "0 . 0 2 4 - 2 .", "4 - 5 4 2 - 0 -", "4 - 3 - 2 - 1 -", W::Midi("D5")));
    song.Play(bell,
              W::Melody(key, a, ". . . . 7 - . .", ". . . . 6 - . .", ". . . . 4 - . .", W::Midi("D6")));

    song.Section(8);
    song.Play(kick, "X . . . . . X . X . . . . . . . ");
    song.Play(snare, back);
    song.Play(hat, "x . x x x . x x x . x x x . x x ");
    song.Play(bass, W::Bass(c, BassStyle::Walk));
    song.Play(pad, W::Pad(c));
    song.Play(lead,
              W::Melody(key, c, "2 - 4 - 7 - 6 -", "4 - 2 - 0 - . .", "4 - - - 3 - 2 -", W::Midi("D5")));

    song.Section(4);
    song.Play(pad, W::Pad(intro));
    song.Play(bass, W::Bass(intro, BassStyle::Pulse));
    song.Play(arp, W::Arp(intro, ArpStyle::Up));
    // A roll in the last six of 64 steps that pushes from the outro back into the start of the
    // loop.
    song.Play(snare, ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . "
                     ". . . . . . . . . . . . . . . . . . . . . . . . . . x . x x X x ");
    song.Finish();
    return seq.RenderLoop("music_1-3", kRate);
}

// Murky and slow, in D minor: a heartbeat, a drone and drips inside the big fish.
std::shared_ptr<rt::AudioClip> GameMusic::FishBelly() {
    SynthSequencer seq;
    seq.sixteenBit = true; // minutes of music: half the memory, within 16-bit rounding
    seq.tempo = 92;
    seq.echoWet = 0.3f;
    seq.echoFeedback = 0.45f;
    seq.lowPassHz = 3800; // muffled: we are inside something
    seq.peak = 0.62f;
    Song song(seq);
    // At volume 1.0 this is the strongest part of the mix, so the heartbeat stays in front of the
    // drone.
    const int heart = song.Part(Kick(44, 1.0f));
    SynthInstrument droneIns = Pad(520, 18, {0.8f, 0.6f, 0.85f, 1.0f}, 0.2f);
    droneIns.tone.resonance = 1.6f;
    const int drone = song.Part(droneIns);
    const int bass = song.Part(Instrument(Waveform::Sine, {0.02f, 0.3f, 0.7f, 0.3f}, 0.5f));
    SynthInstrument leadIns = Instrument(Waveform::Triangle, {0.08f, 0.3f, 0.7f, 0.45f}, 0.3f, 0.25f);
    leadIns.tone.vibratoHz = 4.5f;
    leadIns.tone.vibratoSemitones = 0.25f;
    // Starts two semitones low and takes 0.12 s to arrive, twice the slide of the Flute recipe,
    // which makes the lead sound groggy.
    leadIns.glideSemitones = -2;
    leadIns.glideSeconds = 0.12f;
    const int lead = song.Part(leadIns);
    const int musicBox = song.Part(Bell(0.22f, -0.3f));
    // Drops fall into pitch from an octave above. The highest, A6 at 1760 Hz, starts at 3520 Hz,
    // just under the 3800 Hz low-pass of the mix; much higher notes would lose their attack to it.
    const int drip = song.Part(Bubble(0.18f, -0.6f, 12));
    SynthInstrument gurgleIns = Noise(220, 420, {0.05f, 0.2f, 0.5f, 0.3f}, 0.25f, 0.5f);
    gurgleIns.tone.resonance = 4.0f;
    const int gurgle = song.Part(gurgleIns);
    const int mallet = song.Part(Mallet(0.2f, 0.35f));

    const Scale key{W::Midi("D4"), kMinor};
    // Voiced wide and low: the tones are the root an octave above the bass, then its fifth, then
    // its third above that. Dm, for example, is D3 A3 F4. The level tracks keep their tones close
    // together around the fourth octave, which would sound too clear here.
    const Chord Dm = C("D2", "D3 A3 F4"), Bb = C("Bb1", "Bb2 F3 D4"), Gm = C("G1", "G2 D3 Bb3"),
                Am = C("A1", "A2 E3 C4"), F = C("F1", "F2 C3 A3"), Cc = C("C2", "C3 G3 E4");
    const std::vector<Chord> a{Dm, Bb, Gm, Am, Dm, Bb, Gm, Am};
    const std::vector<Chord> b{Bb, F, Gm, Dm, Bb, F, Gm, Am};
    const std::vector<Chord> c{Gm, Am, Bb, Cc, Gm, Am, Dm, Dm};
    const std::vector<Chord> intro{Dm, Bb, Gm, Am};
    // Two thumps close together, on steps 1 and 4, then twelve steps of silence: one heartbeat to
    // a bar.
    const std::string beat = "X . . x . . . . . . . . . . . . ";
    const std::string drips = ". . . . . . D6 . . . . . . . . . . . . . . . . . A6 . . . . . . . "
                              ". . . . . . . . . . F6 . . . . . . . . . . . . . . . D6 . . . . . ";
    const std::string gurgles = ". . . . . . . . . . . . . . . . . . . . . . . . x - - . . . . . "
                                ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ";

    song.Section(4);
    song.Play(heart, beat);
    song.Play(drone, W::Pad(intro));
    song.Play(drip, drips);

    song.Section(8);
    song.Play(heart, beat);
    song.Play(drone, W::Pad(a));
    song.Play(bass, W::Bass(a, BassStyle::Held));
    song.Play(lead,
              W::Melody(key, a, "4 - - - 2 - 1 -", "2 - - - - - . .", "4 - 3 - 2 - 1 -", W::Midi("A4")));
    song.Play(drip, drips);
    song.Play(gurgle, gurgles);

    song.Section(8);
    song.Play(heart, beat);
    song.Play(drone, W::Pad(b));
    song.Play(bass, W::Bass(b, BassStyle::RootFifth, 1));
    song.Play(musicBox,
              W::Melody(key, b, "0 2 4 7 4 2 0 .", "2 4 6 4 2 - . .", "0 - - - - - . .", W::Midi("D5")));
    song.Play(mallet, W::Arp(b, ArpStyle::Eighths, 1));
    song.Play(gurgle, gurgles);

    song.Section(8);
    // The same double thump now comes twice in 16 steps, so the heart beats at double rate through
    // this section while the tempo stays as it is.
    song.Play(heart, "X . . x . . . . X . . x . . . . ");
    song.Play(drone, W::Pad(c));
    song.Play(bass, W::Bass(c, BassStyle::Walk, 1));
    song.Play(lead,
              W::Melody(key, c, "7 - - - 6 - 4 -", "4 - - - 2 - - -", "0 - - - - - - -", W::Midi("A4")));
    song.Play(musicBox, W::Arp(c, ArpStyle::Broken, 1));
    song.Play(drip, drips);

    // Returns to the calm heartbeat and the first tune, with the music box adding one note in the
    // second half of each phrase. The chords end on Am, which leads back to the Dm that opens the
    // loop.
    song.Section(8);
    song.Play(heart, beat);
    song.Play(drone, W::Pad(a));
    song.Play(bass, W::Bass(a, BassStyle::Held));
    song.Play(lead,
              W::Melody(key, a, "4 - - - 2 - 1 -", "2 - - - - - . .", "4 - 3 - 2 - 1 -", W::Midi("A4")));
    song.Play(musicBox,
              W::Melody(key, a, ". . . . 7 - . .", ". . . . 4 - . .", ". . . . 2 - . .", W::Midi("D5")));
    song.Play(gurgle, gurgles);
    song.Finish();
    return seq.RenderLoop("music_fishbelly", kRate);
}

} // namespace game
