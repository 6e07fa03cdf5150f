#pragma once
// A level's best results over every completion: the highest score, the shortest time
// to complete it (seconds of the level's clock) and the fewest lives lost.
namespace game {

struct LevelRecord {
    bool completed = false; // false: no completion recorded, the figures mean nothing
    int bestScore = 0;
    float bestSeconds = 0;
    int fewestLivesLost = 0;
};

} // namespace game
