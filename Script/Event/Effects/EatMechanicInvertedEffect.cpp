/*
 * Takes the event's length from the manager; no other step is needed.
 */
#include "Script/Event/Effects/EatMechanicInvertedEffect.h"

#include "Script/Event/EventManager.h"

namespace game {

float EatMechanicInvertedEffect::Duration(const EventManager& events) const {
    return events.eatMechanicInvertedDuration;
}

} // namespace game
