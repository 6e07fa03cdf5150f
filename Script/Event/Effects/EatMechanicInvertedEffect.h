#pragma once
// Small eats big (以小吃大): nothing to apply. The eat rule and the afterimages read
// the manager's activeType, so the rule is turned round from the trigger on.
#include "Script/Shared/EventEffect.h"

namespace game {

class EatMechanicInvertedEffect final : public EventEffect {
public:
    float Duration(const EventManager& events) const override;
};

} // namespace game
