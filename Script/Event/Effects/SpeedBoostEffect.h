#pragma once
// Speed boost (加速): the player swims and follows the pointer faster.
#include "Script/Shared/EventEffect.h"

namespace game {

class SpeedBoostEffect final : public EventEffect {
public:
    float Duration(const EventManager& events) const override;
    void Apply(EventManager& events) const override;
    void CleanUp(EventManager& events) const override;
};

} // namespace game
