#pragma once
// Writes the long patterns of a song for rt::SynthSequencer, one section at a
// time: every helper returns exactly bars × 16 steps (a bar is four beats of four
// steps), so the parts of a section always line up. Chords last one bar each.
//
// Melodies are built from motifs written in scale steps above the bar's chord
// root ("0 - 2 4 . 2 1 -", one token per eighth note): the same motif follows the
// chords through the phrase, as a sequence does, and the phrase closes on a
// cadence motif.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Chord {
    int root = 0;           // MIDI note of the bass root
    std::vector<int> tones; // MIDI notes of the voicing, low to high
};

struct Scale {
    int tonic = 60;                               // MIDI note
    std::vector<int> steps{0, 2, 4, 5, 7, 9, 11}; // semitones above the tonic
    int Note(int index) const;                    // index 0 is the tonic, 7 an octave up
    int IndexOf(int midi) const;                  // nearest scale index at or below midi
};

enum class BassStyle { Held, Pulse, RootFifth, Octaves, Walk };
enum class ArpStyle { Up, UpDown, Broken, Eighths };

class SongWriter final {
public:
    static constexpr int kStepsPerBar = 16;

    static int Midi(std::string_view note); // "C4" is 60; unknown names give 60
    static std::string NoteName(int midi);  // 61 is "C#4"
    // Chord("F2", "F3 A3 C4 E4")
    static Chord MakeChord(std::string_view root, std::string_view tones);
    static std::vector<Chord> Progression(std::initializer_list<Chord> chords) { return chords; }

    static std::string Rest(int bars);
    // Repeats (or cuts) a pattern of steps to fill exactly `bars` bars.
    static std::string Fit(std::string_view pattern, int bars);
    // One token per eighth note, each held for two steps.
    static std::string Eighths(std::string_view pattern);

    static std::string Pad(const std::vector<Chord>& chords);
    static std::string Bass(const std::vector<Chord>& chords, BassStyle style, int octave = 0);
    static std::string Arp(const std::vector<Chord>& chords, ArpStyle style, int octave = 0);
    // A phrase over the chords: `call` on odd bars, `answer` on even ones, and
    // `cadence` on the last bar; motifs in scale steps above each chord's root, an
    // octave chosen so the tonic sits at `register` (a MIDI note).
    static std::string Melody(const Scale& scale, const std::vector<Chord>& chords, std::string_view call,
                              std::string_view answer, std::string_view cadence, int registerNote);

private:
    static std::vector<std::string> Tokens(std::string_view pattern);
    static std::string Join(const std::vector<std::string>& tokens);
};

} // namespace game
