/*
 * Maps each event type to one effect that the catalog owns, in a single instance built on first
 * use. Pointers from Find last until that type is added again or removed.
 */
#include "Script/Shared/EventCatalog.h"

namespace game {

EventCatalog& EventCatalog::Instance() {
    static EventCatalog catalog;
    return catalog;
}

void EventCatalog::Add(GameEventType type, EventLook look, std::unique_ptr<EventEffect> effect) {
    if (!effect)
        return;
    effect->look = std::move(look);
    effects_[type] = std::move(effect);
}

const EventEffect* EventCatalog::Find(GameEventType type) const {
    auto it = effects_.find(type);
    return it == effects_.end() ? nullptr : it->second.get();
}

bool EventCatalog::Knows(GameEventType type) const {
    const auto value = static_cast<std::int32_t>(type);
    // Types from 0 to MaterialLoss count as known even when Find returns null.
    return (value >= 0 && value <= static_cast<std::int32_t>(GameEventType::MaterialLoss)) || Find(type);
}

void EventCatalog::Remove(GameEventType type) { effects_.erase(type); }

} // namespace game
