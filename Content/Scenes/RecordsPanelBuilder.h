#pragma once
// The level select's records: a "纪录" button (bottom left) that opens a panel with
// each level's best score, best time and fewest lives lost and its stars; and, when
// the player's option asks for them, each level's stars on its own button.
#include "Script/LevelControl/StarThresholds.h"

#include <functional>
#include <string>

namespace rt {
class SceneObject;
}

namespace game {

class RecordsPanelBuilder final {
public:
    // The level buttons are found in levelColumn by name. Returns what shows the stored
    // records and option again (after the saved data is cleared).
    static std::function<void()> Build(rt::SceneObject& canvas, rt::SceneObject& levelColumn);
    // What earns the stars, in a line under the panel's levels.
    static std::string Legend(const StarThresholds& thresholds);
};

} // namespace game
