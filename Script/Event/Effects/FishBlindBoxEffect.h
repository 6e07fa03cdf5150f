#pragma once
// The blind box (盲盒): every fish wears the player's look, and the fish the player
// could eat swim away from it while it is near.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Routine.h"
#include "Script/Shared/EventEffect.h"

namespace game {

class FishBlindBoxEffect final : public EventEffect {
public:
    float Duration(const EventManager& events) const override;
    void Apply(EventManager& events) const override;
    // Also stops every routine of the manager: the escape watch and the picture's pop.
    void CleanUp(EventManager& events) const override;

private:
    // Runs on the manager every 0.1 s while the blind box is the active event.
    static rt::Routine FishEscape(rt::Ref<EventManager> events);
};

} // namespace game
