#pragma once
// The main camera and the water behind everything, scaled to cover what the camera may show.
#include "Content/Scenes/LevelContext.h"

namespace game {

class LevelViewBuilder final {
public:
    static void Build(LevelContext& level);
};

} // namespace game
