/*
 * Polls the event manager and switches the target to match; without a manager the target stays
 * hidden. Running the check at start avoids waiting a frame.
 */
#include "Script/Event/ShowDuringEvent.h"

#include "Runtime/Core/Scene.h"
#include "Script/Event/EventManager.h"

namespace game {

void ShowDuringEvent::OnStart() {
    events = rt::FindFirst<EventManager>();
    EveryFrame();
}

void ShowDuringEvent::EveryFrame() {
    rt::SceneObject* o = target.get();
    if (!o)
        return;
    EventManager* manager = events.get();
    const bool show = manager && manager->activeType == eventType;
    if (o->activeSelf() != show)
        o->SetActive(show);
}

} // namespace game
