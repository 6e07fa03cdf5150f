/*
 * Switches the player's inverted steering on for the event and off afterwards. Both steps are
 * skipped when the manager's player reference is empty, so a player already gone does no harm.
 */
#include "Script/Event/Effects/InvertMovementEffect.h"

#include "Script/Event/EventManager.h"
#include "Script/Player/PlayerController.h"

namespace game {

float InvertMovementEffect::Duration(const EventManager& events) const {
    return events.invertMovementDuration;
}

void InvertMovementEffect::Apply(EventManager& events) const {
    if (auto* player = events.playerController.get())
        player->SetMovementInverted(true);
}

void InvertMovementEffect::CleanUp(EventManager& events) const {
    if (auto* player = events.playerController.get())
        player->SetMovementInverted(false);
}

} // namespace game
