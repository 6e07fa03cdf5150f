/*
 * Builds the game's UI pieces as scene objects with components on them. Single elements start from
 * Node, which makes a child and places it, or from Stretch, which makes one that fills its parent;
 * Modal and TextButton are put together from these and further helpers. The new component or
 * object comes back by reference, so callers can go on adjusting it.
 */
#include "Content/UiKit.h"

#include "Content/Art/GameArt.h"
#include "Content/Sounds/GameSounds.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/OrientationLayout.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/ScreenCanvas.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Audio/AudioManager.h"

#include <algorithm>

namespace game::ui {

namespace {

rt::RectTransform& Apply(rt::SceneObject& o, const Place& p) {
    auto& rect = rt::RectTransform::On(o);
    rect.SetAnchors(p.anchor, p.anchor);
    rect.SetPivot(p.pivot);
    rect.SetSizeDelta(p.size);
    rect.SetAnchoredPosition(p.position);
    return rect;
}

// Carries the same values that Apply sets. The two must agree, or an element would sit differently
// once the layout component applies its own copy.
rt::RectPlacement Placement(const Place& p) {
    return {.anchorMin = p.anchor,
            .anchorMax = p.anchor,
            .pivot = p.pivot,
            .size = p.size,
            .position = p.position};
}

} // namespace

void ByOrientation(rt::SceneObject& element, const Place& wide, const Place& tall) {
    auto& layout = element.AddComponent<rt::OrientationLayout>();
    layout.landscape = Placement(wide);
    layout.portrait = Placement(tall);
    // Places the element at once for the present orientation, so its first position does not wait
    // for the layout component.
    Apply(element, rt::OrientationLayout::IsPortrait() ? tall : wide);
}

rt::SceneObject& ScreenCanvas(rt::Scene& scene, const std::string& name, int sortOrder) {
    return rt::CreateScreenCanvas(scene, {.name = name, .sortOrder = sortOrder}).object();
}

rt::SceneObject& Node(rt::SceneObject& parent, const std::string& name, const Place& place) {
    rt::SceneObject& o = parent.scene().CreateObject(name, &parent);
    Apply(o, place);
    return o;
}

rt::SceneObject& Stretch(rt::SceneObject& parent, const std::string& name) {
    rt::SceneObject& o = parent.scene().CreateObject(name, &parent);
    rt::RectTransform::On(o).Stretch();
    return o;
}

rt::Image& Picture(rt::SceneObject& parent, const std::string& name, const std::string& art,
                   const Place& place, rt::Color color) {
    rt::SceneObject& o = Node(parent, name, place);
    auto& image = o.AddComponent<rt::Image>();
    image.sprite = GameArt::Sprite(art);
    image.color = color;
    // A picture lets taps through to what lies behind it; Panel, which is built on this, turns
    // them on again.
    image.raycastTarget = false;
    return image;
}

rt::Image& Panel(rt::SceneObject& parent, const std::string& name, const Place& place, bool light) {
    rt::Image& image = Picture(parent, name, light ? "panel_light" : "panel", place);
    image.type = rt::ImageType::Sliced;
    // Sliced drawing keeps these 40-pixel edges in shape and stretches the middle, so one picture
    // serves panels of different sizes.
    image.border = {40, 40, 40, 40};
    image.raycastTarget = true; // a panel takes the taps that land on it
    return image;
}

rt::Image& Dim(rt::SceneObject& parent, const std::string& name, float alpha) {
    rt::SceneObject& o = Stretch(parent, name);
    auto& image = o.AddComponent<rt::Image>();
    image.color = {0.0f, 0.03f, 0.08f, alpha};
    image.raycastTarget = true; // blocks play input under a modal panel
    return image;
}

rt::TextLabel& Label(rt::SceneObject& parent, const std::string& name, const std::string& text,
                     const Place& place, float fontSize, rt::Color color, bool bold) {
    rt::SceneObject& o = Node(parent, name, place);
    auto& label = o.AddComponent<rt::TextLabel>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    label.alignment = rt::TextAlignment::MiddleCenter;
    label.outlineColor = {0.02f, 0.06f, 0.15f, 0.9f};
    label.outlineWidth = fontSize >= 30 ? 3.0f : 2.0f;
    return label;
}

// Adds a handler, so a second call on the same button would play the sound twice; TextButton has
// already made the call for its buttons.
void WithClickSound(rt::Button& button) {
    // Made on the first press, not while the scene builds.
    button.onClick.Connect([] { AudioManager::Instance().PlaySFX(GameSounds::Get("button")); });
}

rt::Button& TextButton(rt::SceneObject& parent, const std::string& name, const std::string& text,
                       const Place& place, const std::string& art) {
    rt::SceneObject& o = Node(parent, name, place);
    auto& image = o.AddComponent<rt::Image>();
    image.sprite = GameArt::Sprite(art);
    image.type = rt::ImageType::Sliced;
    // The 72-pixel art: the rounded ends in the side borders, the highlight in the top
    // one, and a 12-pixel middle row left to stretch over taller buttons.
    image.border = {34, 30, 34, 30};
    // From 68 units of height upwards the borders keep their full size. At 60 the scale is about
    // 0.88, so top and bottom take some 26 each and still leave a middle row.
    image.borderScale = std::min(1.0f, place.size.y * 0.5f / 34.0f);
    auto& button = o.AddComponent<rt::Button>();
    WithClickSound(button);
    // The label is a child as large as the button, nudged up by 2. Its font size follows the
    // height: a button 80 high gets text of 36.
    Label(o, name + "Label", text,
          {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 2}, .size = place.size},
          place.size.y * 0.45f);
    return button;
}

// Returns the full-screen root, not the box, so the dim layer and the panel can be handled as one.
// Further contents belong in the box.
rt::SceneObject& Modal(rt::SceneObject& canvas, const std::string& name, const std::string& title,
                       float height, float width) {
    auto& root = Stretch(canvas, name);
    Dim(root, name + "Dim", 0.55f);
    auto& panel =
        Panel(root, name + "Box",
              {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {width, height}})
            .object();
    // The title starts 34 down and is 80 high, so it ends 114 units below the box's top edge, with
    // 30 free on either side.
    Label(panel, name + "Title", title,
          {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -34}, .size = {width - 60, 80}}, 56,
          kGold);
    return root;
}

rt::Slider& Bar(rt::SceneObject& parent, const std::string& name, const Place& place, rt::Color fill) {
    rt::SceneObject& o = Node(parent, name, place);
    auto& back = o.AddComponent<rt::Image>();
    back.sprite = GameArt::Sprite("button_grey");
    back.type = rt::ImageType::Sliced;
    back.border = {30, 30, 30, 30};
    // Rounds the ends fully: at height 30 the scale is 0.5 and the borders are 15, half the
    // height.
    back.borderScale = place.size.y * 0.5f / 30.0f;
    back.color = {0.3f, 0.35f, 0.45f, 0.85f};
    back.raycastTarget = false;
    rt::SceneObject& area = Stretch(o, name + "FillArea");
    auto& areaRect = rt::RectTransform::On(area);
    areaRect.SetOffsetMin({4, 4});
    areaRect.SetOffsetMax({-4, -4});
    rt::SceneObject& fillObject = Stretch(area, name + "Fill");
    auto& fillImage = fillObject.AddComponent<rt::Image>();
    fillImage.sprite = GameArt::Sprite("button_grey");
    fillImage.type = rt::ImageType::Sliced;
    fillImage.border = {30, 30, 30, 30};
    // The fill is inset by 4 above and below, so its own height is 8 less than the bar's;
    // place.size.y must exceed 8 for the scale to stay positive.
    fillImage.borderScale = (place.size.y - 8) * 0.5f / 30.0f;
    fillImage.color = fill;
    fillImage.raycastTarget = false;
    auto& slider = o.AddComponent<rt::Slider>();
    slider.interactable = false; // a display, not a control
    slider.fillRect = &rt::RectTransform::On(fillObject);
    return slider;
}

} // namespace game::ui
