#pragma once
// Builds a level scene from its plan: one builder per concern, run in order over a
// shared context (see LevelBuilder::Build).
#include "Content/LaunchOptions.h"
#include "Content/Scenes/LevelPlan.h"

namespace rt {
class Scene;
}

namespace game {

class LevelBuilder final {
public:
    static void Build(rt::Scene& scene, const LevelPlan& plan, const LaunchOptions& options = {});
};

} // namespace game
