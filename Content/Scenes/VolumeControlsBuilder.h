#pragma once
// The music and effect sliders with their percentage labels, as one group that
// any panel can hold (the pause panel, the menu's settings).
#include "Content/UiKit.h"

#include <string>

namespace rt {
class SceneObject;
class Slider;
} // namespace rt

namespace game {

class VolumeControlUI;

class VolumeControlsBuilder final {
public:
    // What a finger takes of a slider: 48 px on a 480 x 854 phone.
    static constexpr float kTouchHeight = 110;
    // A group named "VolumeControls" placed in parent; its size is best about
    // 540 × 240 canvas units (two rows of kTouchHeight and a gap).
    static VolumeControlUI& Build(rt::SceneObject& parent, const ui::Place& place);
    // One slider of that look: a track that takes presses and drags, a fill from
    // the left and a round knob (the settings screen uses it too).
    static rt::Slider& Slider(rt::SceneObject& parent, const std::string& name, const ui::Place& place,
                              const std::string& fillArt);
};

} // namespace game
