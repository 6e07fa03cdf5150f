/*
 * Lays out one settings row from the column's top-left corner: caption, optional note and a line
 * of equal buttons. The row keeps no chosen index of its own; it asks the caller's current
 * function and colours the buttons to match. A press hands the index to the caller, recolours the
 * row, then applies the options to the scene.
 */
#include "Content/Scenes/ChoiceRowBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/GameOptions.h"
#include "Content/UiKit.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"

#include <memory>

namespace game {

namespace {

// Shared by the press handlers of one row, which keep it alive after Choices returns. The position
// of an image in the list is its choice index.
struct Choice {
    std::vector<rt::Ref<rt::Image>> images;
    std::function<int()> current;

    void Refresh() const {
        // An index outside the row leaves every button grey.
        const int chosen = current();
        for (std::size_t i = 0; i < images.size(); ++i)
            if (rt::Image* image = images[i].get())
                image->sprite =
                    GameArt::Sprite(static_cast<int>(i) == chosen ? "button_orange" : "button_grey");
    }
};

} // namespace

void ChoiceRowBuilder::Caption(rt::SceneObject& column, const std::string& name, const std::string& text,
                               float y, const std::string& note) {
    auto& label =
        ui::Label(column, name + "Caption", text,
                  {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {0, y}, .size = {kControlLeft - 16, 48}},
                  32, ui::kPale);
    label.alignment = rt::TextAlignment::MiddleLeft;
    if (note.empty())
        return;
    // Half the button height and half the note height below y, so the note's top edge meets the
    // buttons' bottom edge.
    auto& small = ui::Label(column, name + "Note", note,
                            {.anchor = {0, 1},
                             .pivot = {0, 0.5f},
                             .position = {kControlLeft, y - kButtonHeight * 0.5f - kNoteHeight * 0.5f},
                             .size = {kControlWidth, kNoteHeight}},
                            28, {0.7f, 0.82f, 0.95f, 0.9f}, false);
    small.alignment = rt::TextAlignment::MiddleLeft;
}

void ChoiceRowBuilder::Choices(rt::SceneObject& column, const std::string& name, float y,
                               const std::vector<std::string>& texts, std::function<int()> current,
                               std::function<void(int)> choose) {
    // Also keeps the division below from having a zero count.
    if (texts.empty())
        return;
    auto choice = std::make_shared<Choice>();
    choice->current = std::move(current);
    // Three texts share 480 units as 160 each: buttons 148 wide start at 260, 420 and 580, and the
    // last ends at 728, 12 short of the column's edge.
    const float width = kControlWidth / static_cast<float>(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        rt::Button& button = ui::TextButton(column, name + "Choice" + std::to_string(i), texts[i],
                                            {.anchor = {0, 1},
                                             .pivot = {0, 0.5f},
                                             .position = {kControlLeft + static_cast<float>(i) * width, y},
                                             .size = {width - 12, kButtonHeight}},
                                            "button_grey");
        // A little under the panel buttons' size: three to a row hold "Mouse" too.
        if (auto* label = button.object().FindChild(name + "Choice" + std::to_string(i) + "Label"))
            label->GetComponent<rt::TextLabel>()->fontSize = kButtonHeight * 0.4f;
        choice->images.emplace_back(button.object().GetComponent<rt::Image>());
        button.onClick.Connect([choice, choose, i] {
            // choose must store the new value before Refresh, which reads it back through current.
            choose(static_cast<int>(i));
            choice->Refresh();
            GameOptions::ApplyToScene();
        });
    }
    // The buttons are all built grey, so this first pass marks the stored choice once the list is
    // full.
    choice->Refresh();
}

} // namespace game
