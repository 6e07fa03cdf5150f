#pragma once
// A stored configuration asset listing tutorials. The list itself may be missing,
// and so may any of its slots.
#include "Script/Tutorial/TutorialConfigSO.h"

#include <memory>
#include <optional>
#include <vector>

namespace game {

using TutorialConfigList = std::vector<std::shared_ptr<TutorialConfig>>;

class TutorialCollectionSO final {
public:
    std::optional<std::vector<std::shared_ptr<TutorialConfigSO>>> tutorialConfigs;

    // One entry per slot, in order; an empty slot gives an empty entry, a missing
    // list an empty one.
    TutorialConfigList ToTutorialConfigs() const;
};

} // namespace game
