/*
 * Turns chords, scale motifs and short patterns into space-separated step tokens: a note, "-" to
 * hold it or "." to rest, sixteen to the bar. Note names become MIDI numbers on the way in,
 * pitches are worked out on those, and NoteName turns them back into text. Rest, Melody and two of
 * the bass styles get their length from Fit, while Pad, Arp and the other bass styles write
 * sixteen steps themselves. The helpers keep no state between calls.
 */
#include "Content/Sounds/SongWriter.h"

#include "Runtime/Audio/SynthSequencer.h"

#include <cmath>
#include <sstream>

namespace game {

namespace {

const char* const kNames[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};

// The note counts as the first step, so steps - 1 holds follow: Held("C4", 3) gives "C4 - - ". The
// space at the end lets callers append the next token directly.
std::string Held(const std::string& token, int steps) {
    std::string out = token;
    for (int i = 1; i < steps; ++i)
        out += " -";
    return out + " ";
}

} // namespace

int Scale::Note(int index) const {
    const int n = static_cast<int>(steps.size());
    // Rounds down below the tonic too. With seven steps, index -1 gives octave -1 and within 6,
    // one semitone under the tonic in the default scale; plain division would give octave 0 and a
    // negative within.
    const int octave = index >= 0 ? index / n : -((-index + n - 1) / n);
    const int within = index - octave * n;
    return tonic + octave * 12 + steps[static_cast<std::size_t>(within)];
}

int Scale::IndexOf(int midi) const {
    // Starts on the tonic at or below midi, then climbs. With tonic 60 in the default scale, midi
    // 66 starts at 0 and stops at 3 (65), as index 4 is 67. The climb relies on steps being in
    // rising order.
    int index = static_cast<int>(std::floor((midi - tonic) / 12.0)) * static_cast<int>(steps.size());
    while (Note(index + 1) <= midi)
        ++index;
    while (Note(index) > midi)
        --index;
    return index;
}

int SongWriter::Midi(std::string_view note) {
    const auto hz = rt::SynthSequencer::NoteFrequency(note);
    if (!hz)
        return 60;
    return static_cast<int>(std::lround(69 + 12 * std::log2(*hz / 440.0f)));
}

std::string SongWriter::NoteName(int midi) {
    // 60 / 12 - 1 is 4 and 60 % 12 is 0, hence "C4". midi must not be negative, since the
    // remainder indexes kNames.
    const int octave = midi / 12 - 1;
    return std::string(kNames[midi % 12]) + std::to_string(octave);
}

Chord SongWriter::MakeChord(std::string_view root, std::string_view tones) {
    Chord c;
    c.root = Midi(root);
    for (const std::string& t : Tokens(tones))
        c.tones.push_back(Midi(t));
    return c;
}

std::vector<std::string> SongWriter::Tokens(std::string_view pattern) {
    std::vector<std::string> out;
    std::istringstream in{std::string(pattern)};
    std::string token;
    // Bar lines are for the reader and take up no step, but they need spaces around them to be
    // recognised.
    while (in >> token)
        if (token != "|")
            out.push_back(token);
    return out;
}

std::string SongWriter::Join(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& t : tokens)
        out += t + " ";
    return out;
}

std::string SongWriter::Rest(int bars) { return Fit(".", bars); }

std::string SongWriter::Fit(std::string_view pattern, int bars) {
    const std::vector<std::string> tokens = Tokens(pattern);
    std::vector<std::string> out;
    const std::size_t total = static_cast<std::size_t>(bars * kStepsPerBar);
    // In one bar, four tokens go round four times and twenty lose their last four. An empty
    // pattern gives an empty string, and the check keeps the modulo from dividing by zero.
    for (std::size_t i = 0; i < total && !tokens.empty(); ++i)
        out.push_back(tokens[i % tokens.size()]);
    return Join(out);
}

std::string SongWriter::Eighths(std::string_view pattern) {
    std::string out;
    for (const std::string& t : Tokens(pattern))
        out += t + (t == "." ? " . " : " - ");
    return out;
}

std::string SongWriter::Pad(const std::vector<Chord>& chords) {
    std::string out;
    for (const Chord& c : chords) {
        std::string token;
        for (int t : c.tones) {
            if (!token.empty())
                token += '+';
            token += NoteName(t);
        }
        // Let go a step early, so that the next chord is struck afresh.
        out += Held(token, kStepsPerBar - 1) + ". ";
    }
    return out;
}

std::string SongWriter::Bass(const std::vector<Chord>& chords, BassStyle style, int octave) {
    std::string out;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const int r = chords[i].root + 12 * octave;
        const std::string R = NoteName(r), F = NoteName(r + 7), O = NoteName(r + 12);
        switch (style) {
        case BassStyle::Held:
            out += Held(R, 12) + ". . " + R + " - ";
            break;
        case BassStyle::Pulse:
            out += Fit(R + " . " + R + " - ", 1);
            break;
        case BassStyle::RootFifth:
            out += R + " - - . " + F + " - . . " + R + " - . " + R + " " + F + " - " + O + " . ";
            break;
        case BassStyle::Octaves:
            out += Fit(R + " . " + O + " . ", 1);
            break;
        case BassStyle::Walk: {
            // Towards the next chord's root by step on the last beat.
            const int next = chords[(i + 1) % chords.size()].root + 12 * octave;
            // Comes from a semitone below a higher root, otherwise from a semitone above: from 36
            // to 41 the approach note is 40.
            const std::string approach = NoteName(next > r ? next - 1 : next + 1);
            out += R + " - - . " + NoteName(r + 4) + " - - . " + F + " - - . " + approach + " - . . ";
            break;
        }
        }
    }
    return out;
}

std::string SongWriter::Arp(const std::vector<Chord>& chords, ArpStyle style, int octave) {
    std::string out;
    for (const Chord& c : chords) {
        std::vector<int> t = c.tones;
        for (int& n : t)
            n += 12 * octave;
        // front() needs at least one tone in the chord. Three tones make four notes with the
        // octave on top.
        t.push_back(t.front() + 12);
        std::vector<int> order;
        switch (style) {
        case ArpStyle::Up:
            for (int i = 0; i < 16; ++i)
                order.push_back(t[static_cast<std::size_t>(i) % t.size()]);
            break;
        case ArpStyle::UpDown: {
            std::vector<int> cycle = t;
            // Adds the way down without the top or bottom note, so neither sounds twice in a row:
            // five notes give the cycle 0 1 2 3 4 3 2 1.
            for (std::size_t i = t.size() - 2; i >= 1; --i)
                cycle.push_back(t[i]);
            for (int i = 0; i < 16; ++i)
                order.push_back(cycle[static_cast<std::size_t>(i) % cycle.size()]);
            break;
        }
        case ArpStyle::Broken:
            for (int i = 0; i < 16; ++i) {
                const std::size_t k = static_cast<std::size_t>(i % 4);
                const std::size_t pick[4] = {0, 2, 1, 3};
                order.push_back(t[pick[k] % t.size()] + (i >= 8 ? 12 : 0));
            }
            break;
        case ArpStyle::Eighths:
            for (int i = 0; i < 8; ++i) {
                order.push_back(t[static_cast<std::size_t>(i) % t.size()]);
                order.push_back(-1);
            }
            break;
        }
        for (int n : order)
            out += (n < 0 ? std::string(".") : NoteName(n)) + " ";
    }
    return out;
}

std::string SongWriter::Melody(const Scale& scale, const std::vector<Chord>& chords, std::string_view call,
                               std::string_view answer, std::string_view cadence, int registerNote) {
    const int base = scale.IndexOf(registerNote);
    std::string out;
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const std::string_view motif = bar + 1 == chords.size() ? cadence : (bar % 2 == 0 ? call : answer);
        // The chord root's place in the scale, in the octave of the register.
        int root = scale.IndexOf(chords[bar].root);
        const int n = static_cast<int>(scale.steps.size());
        // Moves the root by whole octaves into base - 2 to base + n - 3. That range holds exactly
        // n indices, so one octave of the root fits and the two loops cannot undo each other. With
        // n 7 and base 0, index 5 becomes -2.
        while (root < base - 2)
            root += n;
        while (root > base + n - 3)
            root -= n;
        std::vector<std::string> notes;
        for (const std::string& t : Tokens(motif)) {
            if (t == "-" || t == ".") {
                notes.push_back(t);
                continue;
            }
            notes.push_back(NoteName(scale.Note(root + std::stoi(t))));
        }
        // Eighths doubles the tokens, so a motif of eight fills the bar; a shorter one repeats and
        // a longer one is cut.
        out += Fit(Eighths(Join(notes)), 1);
    }
    return out;
}

} // namespace game
