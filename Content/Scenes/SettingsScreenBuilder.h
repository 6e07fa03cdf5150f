#pragma once
// The settings screen: the volume sliders, the control mode, the stick (fixed or
// floating), the steering sensitivity, the forgiving mode and the size cue, as a
// modal "SettingsPanel" whose "SettingsContent" holds them; its "更多选项" button
// turns to a second page in the same box (MoreOptionsPageBuilder, rows from
// MoreOptionRows). The menu and a level's pause panel both open it; every change
// is saved and applied at once.
#include <string>

namespace rt {
class Button;
class SceneObject;
} // namespace rt

namespace game {

class SettingsScreenBuilder final {
public:
    // Built hidden on canvas; inLevel adds the note that a new control mode waits
    // for the next level.
    static rt::SceneObject& Build(rt::SceneObject& canvas, bool inLevel);
    // opener shows the screen; its own back button hides it.
    static void OpenWith(rt::Button& opener, rt::SceneObject& screen);
    // The text of the sensitivity label for a factor ("灵敏度: 100%").
    static std::string SensitivityText(float factor);
    // The sensitivity slider lands on 100 % from this many points either side (a pad steps 5).
    static constexpr float kSensitivitySnap = 4;
};

} // namespace game
