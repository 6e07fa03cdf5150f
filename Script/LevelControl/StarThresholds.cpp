#include "Script/LevelControl/StarThresholds.h"

#include <cmath>

namespace game {

int StarThresholds::Count(const LevelRecord& record) const {
    if (!record.completed)
        return 0;
    int stars = 1;
    if (record.fewestLivesLost <= livesLostAtMost)
        stars += 1;
    // Whole seconds, as the time is shown: "03:30" is within a par of 3:30.
    if (parSeconds > 0 && std::floor(record.bestSeconds) <= parSeconds)
        stars += 1;
    return stars;
}

} // namespace game
