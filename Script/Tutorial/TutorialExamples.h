#pragma once
// A development helper: builds three example tutorial configurations in memory,
// for a designer to copy into stored configuration assets.
#include "Runtime/Core/Component.h"
#include "Script/Tutorial/TutorialCollectionSO.h"

#include <memory>
#include <vector>

namespace game {

class TutorialExamples final : public rt::Component {
public:
    std::shared_ptr<TutorialCollectionSO> tutorialCollection; // nothing reads it

    // The examples are returned, not stored nor added to any collection.
    std::vector<std::shared_ptr<TutorialConfigSO>> CreateExampleTutorialConfigs();
};

} // namespace game
