#pragma once
// Scatters a random number of fish over a rectangle once, when the level starts.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/ResourceStore.h"

#include <utility>
#include <vector>

namespace game {

class Fish;

class InitialFishSpawner final : public rt::Component {
public:
    struct FishSpawnConfig {
        rt::TemplateRef prefab;
        float size = 1;
        float speed = 2.5f;
        int score = 10;
    };

    std::pair<float, float> xRange{-8, 8};
    std::pair<float, float> yRange{-4.5f, 4.5f};
    std::vector<FishSpawnConfig> fishConfigs;
    std::pair<int, int> spawnCountRange{10, 20};
    float defaultSize = 1;
    float defaultSpeed = 2.5f;

protected:
    void OnStart() override;

private:
    rt::Routine DelayedScore(rt::Ref<Fish> fish, int score);
};

} // namespace game
