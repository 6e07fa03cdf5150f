#pragma once
// What one completion of a level did to its records: set them for the first time, or
// beat some of them. The completion panel announces it.
namespace game {

struct RecordNews {
    bool first = false; // the level's first recorded completion: every record is its
    bool score = false, time = false, livesLost = false; // beaten (never on the first)

    bool Any() const { return first || score || time || livesLost; }
    bool operator==(const RecordNews&) const = default;
};

} // namespace game
