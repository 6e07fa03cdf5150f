/*
 * Starts and stops the stutter manager for the length of the event. The effect keeps no state of
 * its own, and without a stutter manager both calls do nothing.
 */
#include "Script/Event/Effects/StutterEffect.h"

#include "Runtime/Core/Log.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/StutterManager.h"

namespace game {

float StutterEffect::Duration(const EventManager& events) const { return events.stutterDuration; }

void StutterEffect::Apply(EventManager& events) const {
    if (auto* s = events.stutterManager.get())
        s->StartStutterEvent();
}

void StutterEffect::CleanUp(EventManager& events) const {
    if (auto* s = events.stutterManager.get()) {
        s->StopStutterEvent();
        rt::Log::Info("卡顿事件结束");
    }
}

} // namespace game
