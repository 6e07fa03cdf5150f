/*
 * Builds a button that flips the stored forgiving option and shows its state by colour and text.
 * The option itself is the only state: both the press and the returned function read it again and
 * redraw, so a change made elsewhere appears once that function is called.
 */
#include "Content/Scenes/ForgivingToggleBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/GameOptions.h"
#include "Content/UiKit.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"

namespace game {

namespace {

// Either reference may be null; that part is then skipped and the other still updated.
void Show(const rt::Ref<rt::Image>& image, const rt::Ref<rt::TextLabel>& label) {
    const bool on = GameOptions::Forgiving();
    if (rt::Image* i = image.get())
        i->sprite = GameArt::Sprite(on ? "button_green" : "button_grey");
    if (rt::TextLabel* l = label.get())
        l->text = ForgivingToggleBuilder::Text(on);
}

} // namespace

std::string ForgivingToggleBuilder::Text(bool on) { return on ? "宽容模式: 开" : "宽容模式: 关"; }

std::function<void()> ForgivingToggleBuilder::Build(rt::SceneObject& canvas) {
    // Anchor and pivot are both the top-right corner, so -30, -30 leaves a 30-unit margin on both
    // sides.
    rt::Button& button = ui::TextButton(
        canvas, "ForgivingToggle", Text(GameOptions::Forgiving()),
        {.anchor = {1, 1}, .pivot = {1, 1}, .position = {-30, -30}, .size = {380, 110}}, "button_grey");
    rt::Ref<rt::Image> image = button.object().GetComponent<rt::Image>();
    rt::SceneObject* labelObject = button.object().FindChild("ForgivingToggleLabel");
    rt::Ref<rt::TextLabel> label = labelObject ? labelObject->GetComponent<rt::TextLabel>() : nullptr;
    // The button starts grey whatever the option is; this sets the matching sprite.
    Show(image, label);
    button.onClick.Connect([image, label] {
        GameOptions::SetForgiving(!GameOptions::Forgiving());
        Show(image, label);
    });
    return [image, label] { Show(image, label); };
}

} // namespace game
