/*
 * One function-local list, built on first use, backs both reading and SetLevels, so a replaced
 * order applies from the next NextAfter call.
 */
#include "Script/LevelControl/LevelOrder.h"

namespace game {

std::vector<std::string>& LevelOrder::list() {
    static std::vector<std::string> levels = {"1-1", "1-2", "1-3"};
    return levels;
}

const std::vector<std::string>& LevelOrder::Levels() { return list(); }

void LevelOrder::SetLevels(std::vector<std::string> levels) { list() = std::move(levels); }

std::string LevelOrder::NextAfter(const std::string& scene) {
    const auto& levels = Levels();
    // Written as i + 1 < size so that an empty list cannot underflow; the last scene and an
    // unlisted one both fall through.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i)
        if (levels[i] == scene)
            return levels[i + 1];
    return "";
}

} // namespace game
