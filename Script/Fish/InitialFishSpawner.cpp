/*
 * Draws a count, then gives each fish its own random kind, position and direction. Speed and size
 * are written straight into the fish, whose own start-up turns them into velocity and scale; the
 * score follows a frame later through a routine.
 */
#include "Script/Fish/InitialFishSpawner.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Fish/Fish.h"

#include <algorithm>

namespace game {

void InitialFishSpawner::OnStart() {
    if (fishConfigs.empty())
        return;
    // The pair may be given in either order: {20, 10} works like {10, 20}. The added 1 lets the
    // higher count be drawn too.
    int lo = std::min(spawnCountRange.first, spawnCountRange.second);
    int hi = std::max(spawnCountRange.first, spawnCountRange.second);
    int count = rt::Random::Range(lo, hi + 1);
    for (int i = 0; i < count; ++i) {
        const FishSpawnConfig& pick = fishConfigs[rt::Random::Range(0, static_cast<int>(fishConfigs.size()))];
        // An entry without a template still uses up its turn, so fewer fish than the count can
        // appear.
        if (!pick.prefab)
            continue;
        float x = rt::Random::Range(xRange.first, xRange.second);
        float y = rt::Random::Range(yRange.first, yRange.second);
        rt::SceneObject* obj = rt::Instantiate(*pick.prefab, {x, y, 0});
        Fish* fish = obj ? obj->GetComponent<Fish>() : nullptr;
        if (!fish)
            continue;
        fish->moveSpeed = pick.speed;
        fish->size = pick.size;
        fish->moveRight = rt::Random::Value() < 0.5f;
        StartRoutine(DelayedScore(rt::Ref<Fish>(fish), pick.score));
        if (fish->moveRight)
            if (auto* sr = obj->GetComponent<rt::SpriteRenderer>())
                sr->flipX = true;
    }
}

rt::Routine InitialFishSpawner::DelayedScore(rt::Ref<Fish> fish, int score) {
    co_await rt::NextFrame();
    if (Fish* f = fish.get()) {
        f->score = score;
        rt::Log::Info("InitialFishSpawner: Fish score set delayed: {0}", score);
    }
}

} // namespace game
