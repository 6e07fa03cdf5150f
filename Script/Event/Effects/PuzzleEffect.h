#pragma once
// The puzzle (拼图): runs until every gap is filled (the manager's completion wait
// counts the gaps down as they go).
#include "Script/Shared/EventEffect.h"

namespace game {

class PuzzleEffect final : public EventEffect {
public:
    float Duration(const EventManager& events) const override;
    void Apply(EventManager& events) const override;
    void CleanUp(EventManager& events) const override;
};

} // namespace game
