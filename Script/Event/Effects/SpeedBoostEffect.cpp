/*
 * Raises the player's pointer-following speed for a set time and puts it back afterwards. Apply
 * saves the old value in the event manager and sets a flag, and CleanUp reads both.
 */
#include "Script/Event/Effects/SpeedBoostEffect.h"

#include "Script/Event/EventManager.h"
#include "Script/Player/PlayerController.h"

namespace game {

float SpeedBoostEffect::Duration(const EventManager& events) const { return events.speedBoostDuration; }

void SpeedBoostEffect::Apply(EventManager& events) const {
    PlayerController* player = events.playerController.get();
    if (!player)
        return;
    player->ApplySpeedBoost();
    float& saved = OriginalMouseFollowSpeed(events);
    saved = player->mouseFollowSpeed;
    player->mouseFollowSpeed = saved * player->speedBoostMultiplier;
    SpeedBoostApplied(events) = true;
}

void SpeedBoostEffect::CleanUp(EventManager& events) const {
    PlayerController* player = events.playerController.get();
    if (!player)
        return;
    player->RestoreOriginalSpeed();
    // Pre-empted in its Ready phase the boost never saved a speed to put back.
    if (SpeedBoostApplied(events))
        player->mouseFollowSpeed = OriginalMouseFollowSpeed(events);
    // Cleared so that a later boost stopped before its Apply does not restore this old speed.
    SpeedBoostApplied(events) = false;
}

} // namespace game
