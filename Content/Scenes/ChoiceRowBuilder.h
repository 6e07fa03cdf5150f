#pragma once
// The settings screen's rows: a caption on the left, a row of buttons of which one
// is chosen, and a small note under them. Both pages of the settings screen build
// their rows with it, so every option looks and takes a finger alike.
#include "Content/Scenes/VolumeControlsBuilder.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {
class SceneObject;
}

namespace game {

class ChoiceRowBuilder final {
public:
    // Buttons are kTouchHeight tall and no text is under 28 units: 48 px and 12 px
    // on a 480 x 854 phone.
    static constexpr float kButtonHeight = VolumeControlsBuilder::kTouchHeight;
    static constexpr float kColumnWidth = 740;
    static constexpr float kControlLeft = 260; // where the controls of a row begin, from the column's left
    static constexpr float kControlWidth = kColumnWidth - kControlLeft;
    static constexpr float kRowGap = 14;
    static constexpr float kNoteHeight = 38;
    // A row with its note, and the gap to the next.
    static constexpr float kRowStep = kButtonHeight + kNoteHeight + kRowGap;

    // A row's caption "<name>Caption" on the left of the column, centred on its
    // controls at y (from the column's top), with a note "<name>Note" under the
    // controls when given.
    static void Caption(rt::SceneObject& column, const std::string& name, const std::string& text, float y,
                        const std::string& note = {});
    // The buttons "<name>Choice<i>", one per text, the chosen one orange and the rest
    // grey; a press calls choose and applies the options to the running scene.
    static void Choices(rt::SceneObject& column, const std::string& name, float y,
                        const std::vector<std::string>& texts, std::function<int()> current,
                        std::function<void(int)> choose);
};

} // namespace game
