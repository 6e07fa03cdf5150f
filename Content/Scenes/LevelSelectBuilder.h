#pragma once
// The "LevelSelect" scene: one button per level, locked until the level before it
// is completed; back to the menu; clearing every saved setting after a question.

namespace rt {
class Scene;
}

namespace game {

class LevelSelectBuilder final {
public:
    static void Build(rt::Scene& scene);
};

} // namespace game
