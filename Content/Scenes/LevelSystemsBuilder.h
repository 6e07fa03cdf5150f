#pragma once
// The referee and the level's managers: the persistent keepers, the game manager, level completion, events,
// floating texts and the scene fades.
#include "Content/Scenes/LevelContext.h"

namespace game {

class LevelSystemsBuilder final {
public:
    static void Build(LevelContext& level);
};

} // namespace game
