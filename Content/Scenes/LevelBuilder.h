#pragma once
// Builds a level scene: camera, background, player, referee and managers, fish
// spawners, the HUD, the event display and the level's panels.
#include "Content/Scenes/LevelPlan.h"

namespace rt {
class Scene;
}

namespace game {

class LevelBuilder final {
public:
    static void Build(rt::Scene& scene, const LevelPlan& plan);
};

} // namespace game
