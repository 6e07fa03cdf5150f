/*
 * Boosts the speed of the fish present when the event starts and restores those present when it
 * ends. The two sets can differ, because CleanUp searches the scene afresh instead of remembering
 * which fish it boosted.
 */
#include "Script/Event/Effects/FishAccelerationEffect.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Script/Event/EventManager.h"
#include "Script/Fish/Fish.h"

namespace game {

float FishAccelerationEffect::Duration(const EventManager& events) const {
    return events.fishAccelerationDuration;
}

void FishAccelerationEffect::Apply(EventManager& events) const {
    for (Fish* fish : rt::FindAll<Fish>())
        fish->ApplySpeedBoost(events.fishSpeedBoostMultiplier);
}

void FishAccelerationEffect::CleanUp(EventManager&) const {
    auto fish = rt::FindAll<Fish>();
    for (Fish* f : fish)
        f->RestoreOriginalSpeed();
    rt::Log::Info("恢复了 {0} 条鱼的原始速度", static_cast<int>(fish.size()));
}

} // namespace game
