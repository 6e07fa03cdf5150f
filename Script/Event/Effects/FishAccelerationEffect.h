#pragma once
// Faster fish (加速): every fish swims fishSpeedBoostMultiplier times as fast (new
// ones too: the spawner asks whether the event runs).
#include "Script/Shared/EventEffect.h"

namespace game {

class FishAccelerationEffect final : public EventEffect {
public:
    float Duration(const EventManager& events) const override;
    void Apply(EventManager& events) const override;
    void CleanUp(EventManager& events) const override;
};

} // namespace game
