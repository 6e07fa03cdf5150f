#pragma once
// The level's HUD: score, satiety, lives and clock, the event display, the touch controls, the pause,
// game-over and level-complete panels and the title shown while the level fades in.
#include "Content/Scenes/LevelContext.h"

namespace game {

class LevelHudBuilder final {
public:
    static void Build(LevelContext& level);
};

} // namespace game
