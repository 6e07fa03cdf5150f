#pragma once
// Mirror (镜子): the mirror manager reveals some of its hidden objects, and hides them all at the end.
#include "Script/Shared/EventEffect.h"

namespace game {

class MirrorEffect final : public EventEffect {
public:
    float Duration(const EventManager& events) const override;
    void Apply(EventManager& events) const override;
    void CleanUp(EventManager& events) const override;
};

} // namespace game
