#pragma once
// The game's triggered tutorials: one panel for each event type the first time it
// starts, a tip on level progress after a little play, and one on the satiety gauge
// half way to the first event. Their English is in docs/TUTORIALS.md.
#include "Script/Tutorial/TutorialCollectionSO.h"

#include <memory>

namespace game {

class TutorialCatalog final {
public:
    static constexpr const char* kAssetName = "TutorialCollection";

    // Builds the collection afresh.
    static std::shared_ptr<TutorialCollectionSO> Build();
    // The stored collection, built and registered in the resource store on first use.
    static std::shared_ptr<TutorialCollectionSO> Collection();
};

} // namespace game
