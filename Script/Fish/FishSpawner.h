#pragma once
// Stands at one side of the level and releases a fish every few seconds at a
// random height on its spawn line; bigger kinds join as the player levels up.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/ResourceStore.h"

#include <vector>

namespace game {

class EventState;
class Fish;

class FishSpawner final : public rt::Component {
public:
    struct FishSpawnConfig {
        rt::TemplateRef prefab;
        float size = 1;
        float speed = 2.5f;
        int score = 10;
        int requiredLevel = 0;
    };

    std::vector<FishSpawnConfig> fishConfigs;
    float spawnInterval = 2;
    float startTime = 0;
    float endTime = 0;
    bool isLeftSpawner = true;
    float spawnLineX = 0;
    float spawnLineY = 0;
    float spawnLineLength = 10;
    float defaultSize = 1;
    float defaultSpeed = 2.5f;

    float clock() const { return gameTime; }

protected:
    void OnStart() override;
    void EveryFrame() override;

private:
    void SpawnOne();
    rt::Routine DelayedScore(rt::Ref<Fish> fish, int score);

    float timer = 0;
    float gameTime = 0;
    rt::Ref<EventState> eventManager;
};

} // namespace game
