#pragma once
// The player's options in a level: the floating stick's touch area, the size cue,
// the steering factor and forgiving lives on the player, the settings screen with
// its button in the pause panel, and the controller's focus frame and hints.
#include "Content/Scenes/LevelContext.h"

namespace game {

class LevelOptionsBuilder final {
public:
    static void Build(LevelContext& level);
};

} // namespace game
