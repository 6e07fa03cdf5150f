#pragma once
// How a level's records earn its stars, one to three: one for completing it, one for
// completing it with no more than livesLostAtMost lives lost, one for completing it
// within parSeconds. Each star is earned once and kept: the fewest lives and the
// shortest time may come from different runs.
#include "Script/LevelControl/LevelRecord.h"

namespace game {

struct StarThresholds {
    int livesLostAtMost = 0;
    float parSeconds = 0; // 0: no par, the third star cannot be earned

    static constexpr int kMaxStars = 3;

    // 0 for a level not completed.
    int Count(const LevelRecord& record) const;
};

} // namespace game
