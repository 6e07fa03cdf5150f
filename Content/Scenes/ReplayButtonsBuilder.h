#pragma once
// The level select's "回放" buttons: one beside each level with a kept replay, and
// the line that says why a replay cannot be played.
#include "Content/Scenes/LevelPlan.h"

#include <vector>

namespace rt {
class SceneObject;
}

namespace game {

class ReplayButtonsBuilder final {
public:
    // levels and their buttons' heights as the column places them (y, a step apart).
    static void Build(rt::SceneObject& column, const std::vector<const LevelPlan*>& levels, float top,
                      float step);
};

} // namespace game
