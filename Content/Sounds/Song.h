#pragma once
// A song in sections over a rt::SynthSequencer: each section is a number of bars,
// and every part (one instrument) either plays a pattern in it or rests. Parts
// enter and leave between sections, so the instrumentation changes as it goes.
#include "Runtime/Audio/SynthSequencer.h"

#include <string>
#include <vector>

namespace game {

class Song final {
public:
    explicit Song(rt::SynthSequencer& sequencer) : seq_(sequencer) {}

    int Part(const rt::SynthInstrument& instrument, float volume = 1.0f);
    // Starts the next section; a part given nothing in it rests there.
    void Section(int bars);
    // The part's pattern for the current section, fitted to its bars.
    void Play(int part, const std::string& pattern);
    // Hands every part to the sequencer (once, at the end).
    void Finish();

    int bars() const { return done_ + current_; }

private:
    void CloseSection();

    struct Track {
        int instrument;
        float volume;
        std::string pattern;
        bool filled = false; // has a pattern in the current section
    };
    rt::SynthSequencer& seq_;
    std::vector<Track> parts_;
    int done_ = 0;    // bars in finished sections
    int current_ = 0; // bars of the section being written
};

} // namespace game
