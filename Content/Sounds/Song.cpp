/*
 * Grows one step pattern per part, section by section, and hands the finished patterns to the
 * sequencer. Section closes the one before it, Play appends to the open one, and Finish closes the
 * last.
 */
#include "Content/Sounds/Song.h"

#include "Content/Sounds/SongWriter.h"

namespace game {

int Song::Part(const rt::SynthInstrument& instrument, float volume) {
    parts_.push_back({seq_.AddInstrument(instrument), volume, SongWriter::Rest(bars()), false});
    return static_cast<int>(parts_.size()) - 1;
}

void Song::CloseSection() {
    for (Track& t : parts_) {
        if (!t.filled && current_ > 0)
            t.pattern += SongWriter::Rest(current_);
        t.filled = false;
    }
    done_ += current_;
    current_ = 0;
}

void Song::Section(int bars) {
    CloseSection();
    current_ = bars;
}

void Song::Play(int part, const std::string& pattern) {
    if (part < 0 || part >= static_cast<int>(parts_.size()) || current_ == 0)
        return;
    Track& t = parts_[static_cast<std::size_t>(part)];
    // The first pattern in a section stands, as appending a second would make this part longer
    // than the rest.
    if (t.filled)
        return;
    t.pattern += SongWriter::Fit(pattern, current_);
    t.filled = true;
}

void Song::Finish() {
    CloseSection();
    for (const Track& t : parts_)
        seq_.AddTrack(t.instrument, t.pattern, t.volume);
}

} // namespace game
