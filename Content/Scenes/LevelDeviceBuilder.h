#pragma once
// The level's devices and hazards (portals, teleport blocks, launchers, walls, the big fish), from the plan's
// device section.
#include "Content/Scenes/LevelContext.h"

namespace game {

class LevelDeviceBuilder final {
public:
    static void Build(LevelContext& level);
};

} // namespace game
