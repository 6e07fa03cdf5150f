#include "Content/Scenes/LevelDeviceBuilder.h"

namespace game {

void LevelDeviceBuilder::Build(LevelContext& level) {
    // The plan's device section lists what this level places; no level places any yet.
    (void)level.plan.devices;
}

} // namespace game
