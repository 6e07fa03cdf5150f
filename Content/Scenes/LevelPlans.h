#pragma once
// Every level of the game, in play order: adding a level is adding a plan here.
#include "Content/Scenes/LevelPlan.h"

#include <vector>

namespace game {

class LevelPlans final {
public:
    static const std::vector<LevelPlan>& All();
    // The plan of this scene, or null.
    static const LevelPlan* Find(const std::string& sceneName);
    // The scenes of the numbered levels on the level-select screen, in order.
    static std::vector<std::string> LevelSelectScenes();
    // Gives the event schedule each plan's event lists (EventListsByScene), and no others.
    static void RegisterEventLists();
};

} // namespace game
