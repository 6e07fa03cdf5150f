#pragma once
// Stutter (卡顿): the stutter manager watches for crowds around the player while it runs.
#include "Script/Shared/EventEffect.h"

namespace game {

class StutterEffect final : public EventEffect {
public:
    float Duration(const EventManager& events) const override;
    void Apply(EventManager& events) const override;
    void CleanUp(EventManager& events) const override;
};

} // namespace game
