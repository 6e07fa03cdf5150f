/*
 * Releases one fish per spawnInterval while its own clock is between startTime and endTime,
 * choosing at random among the configs that the player's level allows. SpawnOne writes speed, size
 * and direction right after creating the fish, because Fish::OnStart builds the swimming velocity
 * from them. Running events then add a disguise or a speed boost, and the score follows one frame
 * later through DelayedScore.
 */
#include "Script/Fish/FishSpawner.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Fish/Fish.h"
#include "Script/Shared/Disguises.h"
#include "Script/Shared/EventState.h"
#include "Script/Shared/PlayerFish.h"

namespace game {

void FishSpawner::OnStart() {
    eventManager = rt::FindFirst<EventState>();
    gameTime = 0;
    timer = spawnInterval;
}

void FishSpawner::EveryFrame() {
    float dt = rt::Time::deltaTime();
    gameTime += dt;
    // The start is inclusive and the end exclusive; an endTime of 0 or less means no end. The
    // timer stands still outside the window, so the first fish comes a full interval after it
    // opens.
    if (gameTime < startTime || (endTime > 0 && gameTime >= endTime))
        return;
    timer -= dt;
    if (timer <= 0) {
        SpawnOne();
        timer = spawnInterval;
    }
}

void FishSpawner::SpawnOne() {
    if (fishConfigs.empty())
        return;
    PlayerFish* player = rt::FindFirst<PlayerFish>();
    int playerLevel = player ? player->GetLevel() : 1;
    std::vector<const FishSpawnConfig*> candidates;
    // Without a player the level counts as 1. The pointers go into fishConfigs, which must not
    // change while they are in use.
    for (const auto& c : fishConfigs)
        if (c.prefab && c.requiredLevel <= playerLevel)
            candidates.push_back(&c);
    if (candidates.empty())
        return;
    const FishSpawnConfig& pick = *candidates[rt::Random::Range(0, static_cast<int>(candidates.size()))];
    // A line of length 10 centred on y 0 gives heights from -5 to 5.
    float half = spawnLineLength / 2;
    float y = rt::Random::Range(spawnLineY - half, spawnLineY + half);
    rt::SceneObject* obj = rt::Instantiate(*pick.prefab, {spawnLineX, y, 0});
    if (!obj)
        return;
    Fish* fish = obj->GetComponent<Fish>();
    if (!fish)
        return;
    fish->moveSpeed = pick.speed;
    fish->size = pick.size;
    fish->moveRight = isLeftSpawner;
    if (isLeftSpawner)
        if (auto* sr = obj->GetComponent<rt::SpriteRenderer>())
            sr->flipX = true;
    fish->ApplySize();
    StartRoutine(DelayedScore(rt::Ref<Fish>(fish), pick.score));
    EventState* events = eventManager.get();
    if (events && events->IsEventTypeActive(GameEventType::FishBlindBox))
        if (auto* disguise = rt::FindFirst<Disguises>())
            disguise->ApplyDisguiseToFish(*fish);
    // Must follow the moveSpeed assignment above, since the boost records that value as the fish's
    // base speed.
    if (events && events->IsEventTypeActive(GameEventType::FishAcceleration))
        fish->ApplySpeedBoost(events->fishSpeedBoostMultiplier);
}

rt::Routine FishSpawner::DelayedScore(rt::Ref<Fish> fish, int score) {
    co_await rt::NextFrame();
    // The fish may have been destroyed during the wait, hence the handle instead of a pointer.
    if (Fish* f = fish.get()) {
        f->score = score;
        rt::Log::Info("Fish score set delayed: {0}, fishScript.score: {1}", score, f->score);
    }
}

} // namespace game
