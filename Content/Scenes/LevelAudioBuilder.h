#pragma once
// The level's music.
#include "Content/Scenes/LevelContext.h"

namespace game {

class LevelAudioBuilder final {
public:
    static void Build(LevelContext& level);
};

} // namespace game
