#pragma once
// The music and effect sliders with their percentage labels, as one group that
// any panel can hold (the pause panel, the menu's settings).
#include "Content/UiKit.h"

namespace rt {
class SceneObject;
}

namespace game {

class VolumeControlUI;

class VolumeControlsBuilder final {
public:
    // A group named "VolumeControls" placed in parent; its size is best about
    // 540 × 190 canvas units.
    static VolumeControlUI& Build(rt::SceneObject& parent, const ui::Place& place);
};

} // namespace game
