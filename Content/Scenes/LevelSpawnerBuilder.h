#pragma once
// The fish: the first scatter over the field and the streams from both sides.
#include "Content/Scenes/LevelContext.h"

namespace game {

class LevelSpawnerBuilder final {
public:
    static void Build(LevelContext& level);
};

} // namespace game
