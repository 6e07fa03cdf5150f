#include "Content/Scenes/VolumeControlsBuilder.h"

#include "Content/Art/GameArt.h"
#include "Runtime/Core/Format.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Audio/GlobalVolumeManager.h"
#include "Script/Audio/VolumeControlUI.h"

#include <cmath>
#include <string>

namespace game {

namespace {

const rt::Color kPale{0.85f, 0.95f, 1, 1};

rt::Image& Sliced(rt::SceneObject& o, const std::string& art, rt::Color color, float height) {
    auto& image = o.AddComponent<rt::Image>();
    image.sprite = GameArt::Sprite(art);
    image.type = rt::ImageType::Sliced;
    image.border = {30, 30, 30, 30};
    image.borderScale = height * 0.5f / 30.0f;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

} // namespace

rt::Slider& VolumeControlsBuilder::Slider(rt::SceneObject& parent, const std::string& name,
                                          const ui::Place& place, const std::string& fillArt) {
    const float h = place.size.y;
    rt::SceneObject& o = ui::Node(parent, name, place);
    Sliced(o, "button_grey", {0.22f, 0.27f, 0.36f, 0.95f}, h).raycastTarget = true;
    rt::SceneObject& area = ui::Stretch(o, name + "FillArea");
    rt::RectTransform::On(area).SetOffsetMin({5, 5});
    rt::RectTransform::On(area).SetOffsetMax({-5, -5});
    rt::SceneObject& fill = ui::Stretch(area, name + "Fill");
    Sliced(fill, fillArt, rt::Color::White(), h - 10);
    rt::SceneObject& slide = ui::Stretch(o, name + "HandleArea");
    rt::RectTransform::On(slide).SetOffsetMin({h * 0.5f, 0});
    rt::RectTransform::On(slide).SetOffsetMax({-h * 0.5f, 0});
    rt::SceneObject& knob = ui::Stretch(slide, name + "Handle");
    auto& knobRect = rt::RectTransform::On(knob);
    knobRect.SetAnchors({0, 0}, {0, 1});
    knobRect.SetSizeDelta({h + 22, 22});
    auto& knobImage = knob.AddComponent<rt::Image>();
    knobImage.sprite = GameArt::Sprite("knob");
    knobImage.raycastTarget = false;
    auto& slider = o.AddComponent<rt::Slider>();
    slider.fillRect = &rt::RectTransform::On(fill);
    slider.handleRect = &knobRect;
    slider.interactable = true;
    return slider;
}

VolumeControlUI& VolumeControlsBuilder::Build(rt::SceneObject& parent, const ui::Place& place) {
    rt::SceneObject& group = ui::Node(parent, "VolumeControls", place);
    const float w = place.size.x;
    const float row = place.size.y / 2;
    auto& music =
        ui::Label(group, "BGMVolumeText", "BGM: 100%",
                  {.anchor = {0, 1}, .pivot = {0, 1}, .position = {6, -4}, .size = {w, row * 0.42f}},
                  row * 0.3f, kPale);
    music.alignment = rt::TextAlignment::MiddleLeft;
    auto& musicSlider = Slider(
        group, "BGMVolumeSlider",
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -row * 0.7f}, .size = {w - 40, 34}},
        "button_blue");
    auto& effects =
        ui::Label(group, "SFXVolumeText", "音效: 100%",
                  {.anchor = {0, 1}, .pivot = {0, 1}, .position = {6, -row - 4}, .size = {w, row * 0.42f}},
                  row * 0.3f, kPale);
    effects.alignment = rt::TextAlignment::MiddleLeft;
    auto& effectSlider = Slider(
        group, "SFXVolumeSlider",
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -row * 1.7f}, .size = {w - 40, 34}},
        "button_green");
    // Shown at the stored volumes from the first frame; the control reloads them once it starts.
    const auto& store = rt::SettingsStore::Instance();
    const float bgm = store.GetFloat(GlobalVolumeManager::kGlobalBGMVolumeKey, 1);
    const float sfx = store.GetFloat(GlobalVolumeManager::kGlobalSFXVolumeKey, 1);
    musicSlider.SetValueWithoutNotify(bgm);
    effectSlider.SetValueWithoutNotify(sfx);
    music.text = rt::Format("BGM: {0:F0}%", std::round(bgm * 100));
    effects.text = rt::Format("音效: {0:F0}%", std::round(sfx * 100));
    auto& control = group.AddComponent<VolumeControlUI>();
    control.bgmVolumeSlider = &musicSlider;
    control.sfxVolumeSlider = &effectSlider;
    control.bgmVolumeText = &music;
    control.sfxVolumeText = &effects;
    return control;
}

} // namespace game
