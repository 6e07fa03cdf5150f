#include "Script/Shared/EventEffect.h"

namespace game {

// The state accessors are defined beside the manager (EventManager.cpp), which owns that state.

float EventEffect::Duration(const EventManager&) const { return kDefaultSeconds; }

void EventEffect::Apply(EventManager&) const {}

void EventEffect::CleanUp(EventManager&) const {}

} // namespace game
