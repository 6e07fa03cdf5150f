#pragma once
// The first-run gate: a panel that holds the level until its start button is pressed.
#include "Content/Scenes/LevelContext.h"

namespace game {

class LevelStartGateBuilder final {
public:
    static void Build(LevelContext& level);
};

} // namespace game
