#pragma once
// Puts the tutorials into a level scene: the paged first-run tutorial of the level,
// and (once per run) the persistent tutorial manager with its panel, which then
// lives on across scene loads.
namespace rt {
class Scene;
}

namespace game {

class TutorialBuilder final {
public:
    static void Build(rt::Scene& scene);
};

} // namespace game
