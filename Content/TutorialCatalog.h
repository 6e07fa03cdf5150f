#pragma once
// The game's triggered tutorials: a tip on level progress after a little play, a
// warning when the satiety gauge is nearly full, and one panel for each event type
// the first time it starts. Their English is in docs/TUTORIALS.md.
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
