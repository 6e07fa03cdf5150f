#pragma once
// Places a level's event effects: the managers of the mirror, material-loss and
// stutter events, the mirror panes, and the bully-fish template.
#include "Content/Scenes/LevelPlan.h"

namespace rt {
class Scene;
}

namespace game {

class EventManager;

class EventEffectsBuilder final {
public:
    static void Build(rt::Scene& scene, const LevelPlan& plan, EventManager& events);
};

} // namespace game
