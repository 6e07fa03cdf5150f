#pragma once
// Every kind of event the game knows, by type: one effect each. The content fills
// it at start-up (Content/EventRows); the event manager, the schedule, the tips
// and the logs read it. Configuration of the whole program: it holds no scene.
#include "Script/Shared/EventEffect.h"
#include "Script/Shared/GameEventType.h"

#include <map>
#include <memory>

namespace game {

class EventCatalog final {
public:
    static EventCatalog& Instance();

    // Registers (or replaces) the effect of a type, with its look.
    void Add(GameEventType type, EventLook look, std::unique_ptr<EventEffect> effect);
    // The effect of this type, or null.
    const EventEffect* Find(GameEventType type) const;
    // A member of GameEventType (None included) or a type with a row here.
    bool Knows(GameEventType type) const;
    void Remove(GameEventType type);
    // In the order of the types' values.
    const std::map<GameEventType, std::unique_ptr<EventEffect>>& effects() const { return effects_; }

private:
    std::map<GameEventType, std::unique_ptr<EventEffect>> effects_;
};

} // namespace game
