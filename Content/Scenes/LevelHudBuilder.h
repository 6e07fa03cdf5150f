#pragma once
// The level's HUD: score, satiety, lives and clock, the event display, the touch controls, the pause,
// game-over and level-complete panels and the title shown while the level fades in.
#include "Content/Scenes/LevelContext.h"

namespace game {

class LevelHudBuilder final {
public:
    static void Build(LevelContext& level);
    // Canvas units from the screen's top to the status panel's bottom, to the lower
    // of the two side panels' and to the event bar's (sideways), and to the bottom of
    // the whole top band (upright), with the HUD's plain or large texts: what hangs
    // under the HUD starts below them.
    static float StatusPanelBottom(bool largeText);
    static float SidePanelsBottom(bool largeText);
    static float EventBarBottom(bool largeText);
    static float UprightBandBottom(bool largeText);
};

} // namespace game
