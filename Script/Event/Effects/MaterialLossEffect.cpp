/*
 * Has the MaterialLossManager spawn its blocks when the event starts and clear them when it ends.
 * Without that manager the event still has its duration but changes nothing.
 */
#include "Script/Event/Effects/MaterialLossEffect.h"

#include "Script/Event/EventManager.h"
#include "Script/Event/MaterialLossManager.h"

namespace game {

float MaterialLossEffect::Duration(const EventManager& events) const { return events.materialLossDuration; }

void MaterialLossEffect::Apply(EventManager& events) const {
    if (auto* m = events.materialLossManager.get())
        m->SpawnBlocks();
}

void MaterialLossEffect::CleanUp(EventManager& events) const {
    if (auto* m = events.materialLossManager.get())
        m->ClearAllBlocks();
}

} // namespace game
