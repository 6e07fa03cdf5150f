#pragma once
// Inverted steering (反向): the player's controls turn round.
#include "Script/Shared/EventEffect.h"

namespace game {

class InvertMovementEffect final : public EventEffect {
public:
    float Duration(const EventManager& events) const override;
    void Apply(EventManager& events) const override;
    void CleanUp(EventManager& events) const override;
};

} // namespace game
