#pragma once
// What a game controller needs on a screen: the focus frame that the D-pad moves
// over the buttons (on a canvas above every other), and a hint line at the bottom
// that names the pad's buttons while it is in use.
#include "Script/GamepadHints.h"

#include <string>
#include <vector>

namespace rt {
class Scene;
}

namespace game {

class PadUiBuilder final {
public:
    struct Options {
        std::vector<GamepadHints::Hint> hints;
        std::vector<GamepadHints::Hint> pausedHints;
        bool onlyWhileTimeStopped = false; // levels: the pad plays until a panel stops time
    };
    // The buttons B presses, the first one reachable: the ways back of every screen.
    static std::vector<std::string> BackButtons();
    static void Build(rt::Scene& scene, const Options& options);
    // The hints of the menu screens: move with the D-pad, press with A.
    static std::vector<GamepadHints::Hint> MenuHints();
};

} // namespace game
