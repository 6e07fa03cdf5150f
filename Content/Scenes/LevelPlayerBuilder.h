#pragma once
// The player fish, its bounds and controls, and the camera that follows it.
#include "Content/Scenes/LevelContext.h"

namespace game {

class LevelPlayerBuilder final {
public:
    static void Build(LevelContext& level);
};

} // namespace game
