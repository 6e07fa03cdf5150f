/*
 * Keeps empty slots as null entries, so the position TutorialManager names in a warning is the
 * slot's position in the asset.
 */
#include "Script/Tutorial/TutorialCollectionSO.h"

namespace game {

TutorialConfigList TutorialCollectionSO::ToTutorialConfigs() const {
    TutorialConfigList result;
    if (!tutorialConfigs)
        return result;
    result.reserve(tutorialConfigs->size());
    for (const auto& asset : *tutorialConfigs)
        result.push_back(asset ? asset->ToTutorialConfig() : nullptr);
    return result;
}

} // namespace game
