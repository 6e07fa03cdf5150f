#pragma once
// The level-select screen: one button per level, locked until the level before it is won.

namespace rt {
class Scene;
}

namespace game {

class LevelSelectBuilder final {
public:
    static void Build(rt::Scene& scene);
};

} // namespace game
