/*
 * Reveals hidden mirror objects for the event through the MirrorObjectManager and hides them
 * afterwards.
 */
#include "Script/Event/Effects/MirrorEffect.h"

#include "Script/Event/EventManager.h"
#include "Script/Event/MirrorObjectManager.h"

#include <algorithm>

namespace game {

float MirrorEffect::Duration(const EventManager& events) const { return events.mirrorDuration; }

void MirrorEffect::Apply(EventManager& events) const {
    // Asks for at least one object: a count of 0 or less becomes 1, while 3 stays 3.
    if (auto* m = events.mirrorObjectManager.get())
        m->ShowRandomHidden(std::max(1, m->randomShowCount));
}

void MirrorEffect::CleanUp(EventManager& events) const {
    if (auto* m = events.mirrorObjectManager.get())
        m->HideAll();
}

} // namespace game
