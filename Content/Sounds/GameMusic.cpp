#include "Content/Sounds/GameMusic.h"

#include "Content/Sounds/GameSounds.h"
#include "Runtime/Audio/SynthSequencer.h"

#include <string>

namespace game {

namespace {

using rt::SynthEnvelope;
using rt::SynthInstrument;
using rt::SynthSequencer;
using rt::Waveform;

constexpr int kRate = GameSounds::kSampleRate;

// A token held for a number of steps: "C4 - - -".
std::string Held(const std::string& token, int steps) {
    std::string out = token;
    for (int i = 1; i < steps; ++i)
        out += " -";
    return out + " ";
}

SynthInstrument Instrument(Waveform wave, SynthEnvelope env, float volume, float pan = 0) {
    SynthInstrument ins;
    ins.tone.wave = wave;
    ins.tone.envelope = env;
    ins.tone.volume = volume;
    ins.pan = pan;
    return ins;
}

SynthInstrument Pad(float cutoff, float detune, SynthEnvelope env, float volume) {
    SynthInstrument pad = Instrument(Waveform::Saw, env, volume);
    pad.tone.detuneCents = detune;
    pad.tone.cutoffStartHz = cutoff;
    return pad;
}

SynthInstrument Kick(float hz, float volume) {
    SynthInstrument kick = Instrument(Waveform::Sine, {0.002f, 0.1f, 0.3f, 0.12f}, volume);
    kick.hitHz = hz;
    kick.glideSemitones = 24;
    kick.glideSeconds = 0.045f;
    return kick;
}

SynthInstrument Noise(float hz, float cutoff, SynthEnvelope env, float volume, float pan = 0) {
    SynthInstrument n = Instrument(Waveform::Noise, env, volume, pan);
    n.hitHz = hz;
    n.tone.cutoffStartHz = cutoff;
    return n;
}

} // namespace

std::shared_ptr<rt::AudioClip> GameMusic::Menu() {
    SynthSequencer seq;
    seq.tempo = 104;
    seq.echoWet = 0.32f;
    seq.echoFeedback = 0.4f;
    seq.lowPassHz = 7000;
    seq.peak = 0.6f;

    const int pad = seq.AddInstrument(Pad(1100, 12, {0.6f, 0.5f, 0.8f, 0.9f}, 0.16f));
    seq.AddTrack(pad, Held("F3+A3+C4+E4", 16) + Held("G3+B3+D4", 16) + Held("E3+G3+B3+D4", 16) +
                          Held("A3+C4+E4", 16));

    const int bass = seq.AddInstrument(Instrument(Waveform::Triangle, {0.01f, 0.25f, 0.6f, 0.15f}, 0.5f));
    seq.AddTrack(bass, "F2 - - - - - . . C3 - - - . . . . "
                       "G2 - - - - - . . D3 - - - . . . . "
                       "E2 - - - - - . . B2 - - - . . . . "
                       "A2 - - - - - . . E2 - - - G2 - . . ");

    SynthInstrument bellIns = Instrument(Waveform::Sine, {0.004f, 0.35f, 0.25f, 0.45f}, 0.4f, 0.2f);
    bellIns.tone.vibratoHz = 5;
    bellIns.tone.vibratoSemitones = 0.06f;
    const int bell = seq.AddInstrument(bellIns);
    seq.AddTrack(bell, "E5 - - . G5 - - . A5 - - - - - . . "
                       "G5 - - . D5 - - . B4 - - - - - . . "
                       "E5 - . D5 - . B4 - - - . . G4 - . . "
                       "A4 - - - - - - - . . . . . . . . "
                       "C6 - - . A5 - - . G5 - - . E5 - . . "
                       "D5 - - . G5 - - . B5 - - - - - . . "
                       "G5 - . E5 - . D5 - - - . . B4 - . . "
                       "C5 - - - B4 - - - A4 - - - - - . . ");

    // Bubbles: tiny sine blips that slide up.
    SynthInstrument bubbleIns = Instrument(Waveform::Sine, {0.002f, 0.03f, 0.3f, 0.04f}, 0.16f, -0.5f);
    bubbleIns.glideSemitones = -9;
    bubbleIns.glideSeconds = 0.05f;
    const int bubble = seq.AddInstrument(bubbleIns);
    seq.AddTrack(bubble, ". . . . . . . . . . . . . . C7 . . . . . . . G6 . . . . . . . . . "
                         ". . . . . . D7 . . . . . . . . . . . . . . . . . E7 . . C7 . . . . ");

    const int shaker = seq.AddInstrument(Noise(16000, 9000, {0.002f, 0.03f, 0.1f, 0.04f}, 0.07f, 0.4f));
    seq.AddTrack(shaker, ". . x . . . x . . . x . . . x x ");

    return seq.RenderLoop("music_menu", kRate);
}

std::shared_ptr<rt::AudioClip> GameMusic::Level() {
    SynthSequencer seq;
    seq.tempo = 128;
    seq.echoWet = 0.18f;
    seq.echoFeedback = 0.3f;
    seq.lowPassHz = 9000;
    seq.peak = 0.65f;

    const int kick = seq.AddInstrument(Kick(52, 0.8f));
    seq.AddTrack(kick, "X . . . . . . . X . x . . . . . ");
    const int snare = seq.AddInstrument(Noise(22050, 5500, {0.001f, 0.08f, 0.15f, 0.1f}, 0.35f));
    seq.AddTrack(snare, ". . . . X . . . . . . . X . . x ");
    const int hat = seq.AddInstrument(Noise(22050, 14000, {0.001f, 0.02f, 0.1f, 0.03f}, 0.12f, 0.3f));
    seq.AddTrack(hat, "x . x . x . x . x . x . x . x x ");

    SynthInstrument bassIns = Instrument(Waveform::Square, {0.003f, 0.12f, 0.35f, 0.06f}, 0.32f);
    bassIns.tone.pulseWidth = 0.25f;
    bassIns.tone.cutoffStartHz = 1100;
    bassIns.tone.cutoffEndHz = 350;
    const int bass = seq.AddInstrument(bassIns);
    seq.AddTrack(bass, "A2 . A3 . A2 . A3 . A2 . A3 . G2 . A3 . "
                       "F2 . F3 . F2 . F3 . F2 . F3 . E2 . F3 . "
                       "C3 . C4 . C3 . C4 . C3 . C4 . B2 . C4 . "
                       "G2 . G3 . G2 . G3 . G2 . G3 . D3 . G3 . ");

    const int arp =
        seq.AddInstrument(Instrument(Waveform::Triangle, {0.002f, 0.08f, 0.2f, 0.06f}, 0.14f, -0.45f));
    seq.AddTrack(arp, "A4 C5 E5 A5 E5 C5 A4 C5 E5 A5 E5 C5 A4 C5 E5 C5 "
                      "F4 A4 C5 F5 C5 A4 F4 A4 C5 F5 C5 A4 F4 A4 C5 A4 "
                      "G4 C5 E5 G5 E5 C5 G4 C5 E5 G5 E5 C5 G4 C5 E5 C5 "
                      "G4 B4 D5 G5 D5 B4 G4 B4 D5 G5 D5 B4 G4 B4 D5 B4 ");

    SynthInstrument leadIns = Instrument(Waveform::Square, {0.01f, 0.1f, 0.6f, 0.08f}, 0.22f, 0.2f);
    leadIns.tone.cutoffStartHz = 3200;
    leadIns.tone.vibratoHz = 5.5f;
    leadIns.tone.vibratoSemitones = 0.12f;
    const int lead = seq.AddInstrument(leadIns);
    seq.AddTrack(lead, "E5 - - . E5 . C5 . D5 - E5 - . . . . "
                       "C5 - - . A4 . C5 . F5 - E5 - C5 - . . "
                       "G5 - - . E5 . G5 . C6 - B5 - G5 - . . "
                       "D5 - - - - - . . B4 - D5 - G5 - - - "
                       "A5 - - . G5 . E5 . G5 - A5 - . . E5 . "
                       "F5 - - . E5 . C5 . A4 - C5 - F5 - . . "
                       "E5 - - . G5 . C6 . B5 - G5 - E5 - . . "
                       "D5 - B4 - G4 - B4 - D5 - - - . . . . ");

    const int pad = seq.AddInstrument(Pad(1500, 14, {0.2f, 0.3f, 0.8f, 0.4f}, 0.08f));
    seq.AddTrack(pad,
                 Held("A3+C4+E4", 16) + Held("F3+A3+C4", 16) + Held("G3+C4+E4", 16) + Held("G3+B3+D4", 16));

    return seq.RenderLoop("music_level", kRate);
}

std::shared_ptr<rt::AudioClip> GameMusic::FishBelly() {
    SynthSequencer seq;
    seq.tempo = 100;
    seq.echoWet = 0.3f;
    seq.echoFeedback = 0.45f;
    seq.lowPassHz = 3800; // muffled: we are inside something
    seq.peak = 0.65f;

    const int heart = seq.AddInstrument(Kick(44, 1.0f));
    seq.AddTrack(heart, "X . . x . . . . . . . . . . . . ");

    SynthInstrument droneIns = Pad(520, 18, {0.8f, 0.6f, 0.85f, 1.0f}, 0.2f);
    droneIns.tone.resonance = 1.6f;
    const int drone = seq.AddInstrument(droneIns);
    seq.AddTrack(drone, Held("D3+A3+F4", 16) + Held("Bb2+F3+D4", 16) + Held("G2+D3+Bb3", 16) +
                            Held("A2+E3+C#4", 16));

    const int bass = seq.AddInstrument(Instrument(Waveform::Sine, {0.02f, 0.3f, 0.7f, 0.3f}, 0.55f));
    seq.AddTrack(bass, "D2 - - - - - - - - - - . D2 - A1 - "
                       "Bb1 - - - - - - - - - - . Bb1 - F2 - "
                       "G1 - - - - - - - - - - . G1 - D2 - "
                       "A1 - - - - - - - - - - . A1 - E2 - ");

    SynthInstrument leadIns = Instrument(Waveform::Triangle, {0.08f, 0.3f, 0.7f, 0.45f}, 0.3f, 0.25f);
    leadIns.tone.vibratoHz = 4.5f;
    leadIns.tone.vibratoSemitones = 0.25f;
    leadIns.glideSemitones = -2;
    leadIns.glideSeconds = 0.12f;
    const int lead = seq.AddInstrument(leadIns);
    seq.AddTrack(lead, "A4 - - - - - - - F4 - - - E4 - D4 - "
                       "F4 - - - - - - - D4 - - - - - . . "
                       "G4 - - - Bb4 - - - A4 - - - G4 - F4 - "
                       "E4 - - - - - - - - - - - . . . . "
                       "D5 - - - - - - - C5 - - - A4 - F4 - "
                       "Bb4 - - - - - - - A4 - F4 - D4 - . . "
                       "G4 - - - A4 - Bb4 - D5 - - - C5 - Bb4 - "
                       "A4 - - - - - - - - - - - . . . . ");

    // Drips: high sine blips falling in pitch, far to one side.
    SynthInstrument dripIns = Instrument(Waveform::Sine, {0.002f, 0.05f, 0.2f, 0.08f}, 0.18f, -0.6f);
    dripIns.glideSemitones = 12;
    dripIns.glideSeconds = 0.06f;
    const int drip = seq.AddInstrument(dripIns);
    seq.AddTrack(drip, ". . . . . . D6 . . . . . . . . . . . . . . . . . A6 . . . . . . . "
                       ". . . . . . . . . . F6 . . . . . . . . . . . . . . . D6 . . . . . ");

    // A low gurgle now and then.
    SynthInstrument gurgle = Noise(220, 420, {0.05f, 0.2f, 0.5f, 0.3f}, 0.25f, 0.5f);
    gurgle.tone.resonance = 4.0f;
    const int gurgleId = seq.AddInstrument(gurgle);
    seq.AddTrack(gurgleId, ". . . . . . . . . . . . . . . . . . . . . . . . x - - . . . . . "
                           ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . ");

    return seq.RenderLoop("music_fishbelly", kRate);
}

} // namespace game
