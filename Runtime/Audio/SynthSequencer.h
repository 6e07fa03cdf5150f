#pragma once
// A small step sequencer that renders a looping music track. Instruments are
// tone recipes; tracks are patterns of steps, one token per step:
//   "C4", "F#3", "Bb2"   a note (chords join notes with '+': "C4+E4+G4")
//   "-"                  holds the previous note one more step
//   "."                  a rest
//   "x" / "X"            a hit at the instrument's own pitch (drums), "X" accented
//   "|"                  ignored, for reading bars
// Shorter patterns repeat to fill the longest one. Notes ringing past the end
// of the loop sound over its start, so the loop point cannot be heard.
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/SynthTone.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct SynthInstrument {
    SynthTone tone;           // its pitch fields are replaced per note
    float hitHz = 0;          // pitch of "x" hits; 0 means A4
    float glideSemitones = 0; // each note starts this far above (or below) its pitch
    float glideSeconds = 0.05f;
    float pan = 0; // -1 left .. 1 right
};

class SynthSequencer final {
public:
    float tempo = 120;    // beats per minute
    int stepsPerBeat = 4; // steps of the patterns per beat
    float echoSeconds = 0;
    float echoFeedback = 0.35f;
    float echoWet = 0;   // 0 turns the echo off
    float lowPassHz = 0; // 0 turns the overall low-pass off
    float peak = 0.7f;   // loudest sample of the finished loop
    // Pieces of the loop rendered side by side, and the frames in a piece: the
    // samples are the same for any count and size.
    int renderThreads = 4;
    std::size_t pieceFrames = std::size_t{1} << 18;
    // Keeps the loop as 16-bit samples (AudioClip::FromSixteenBit): half the memory,
    // for long tracks.
    bool sixteenBit = false;

    int AddInstrument(SynthInstrument instrument);
    // False (with an error logged, nothing added) for an unknown instrument or a
    // bad token; the message names the token and its step.
    bool AddTrack(int instrument, std::string_view pattern, float volume = 1.0f);

    int steps() const;
    float stepSeconds() const { return 60.0f / (tempo * static_cast<float>(stepsPerBeat)); }
    float loopSeconds() const { return stepSeconds() * static_cast<float>(steps()); }

    // The whole loop as a stereo clip; null with an error for an empty sequencer.
    std::shared_ptr<AudioClip> RenderLoop(std::string name, int sampleRate = 44100) const;

    // "A4" is 440 Hz; sharps '#', flats 'b', octaves -1..9. Empty for anything else.
    static std::optional<float> NoteFrequency(std::string_view note);

private:
    struct Note {
        int step;
        int length; // in steps
        float hz;
        float velocity;
    };
    struct Track {
        int instrument;
        float volume;
        int steps;
        std::vector<Note> notes;
    };
    std::vector<SynthInstrument> instruments_;
    std::vector<Track> tracks_;
};

} // namespace rt
