#pragma once
// Material loss (材质): teleport blocks scattered around the view, cleared at the end.
#include "Script/Shared/EventEffect.h"

namespace game {

class MaterialLossEffect final : public EventEffect {
public:
    float Duration(const EventManager& events) const override;
    void Apply(EventManager& events) const override;
    void CleanUp(EventManager& events) const override;
};

} // namespace game
