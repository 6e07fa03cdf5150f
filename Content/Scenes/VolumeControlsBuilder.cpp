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

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

using ui::kPale;

// The knob's height against the track's, and the room left between it and a track's end.
constexpr float kKnobToTrack = 1.6f;
constexpr float kKnobEndRoom = 10;

rt::Image& Sliced(rt::SceneObject& o, const std::string& art, rt::Color color, float height) {
    auto& image = o.AddComponent<rt::Image>();
    image.sprite = GameArt::Sprite(art);
    image.type = rt::ImageType::Sliced;
    image.border = {30, 30, 30, 30};
    // Scales the 30-unit border to half the height, which rounds the ends fully: a height of 40
    // gives 0.667 and a border of 20.
    image.borderScale = height * 0.5f / 30.0f;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

} // namespace

rt::Slider& VolumeControlsBuilder::Slider(rt::SceneObject& parent, const std::string& name,
                                          const ui::Place& place, const std::string& fillArt) {
    // The track is drawn place.size.y tall; the part a finger takes (the slider's
    // rect and the knob) is kTouchHeight, 48 px on the smallest phone.
    const float h = place.size.y;
    const float touch = std::max(h, kTouchHeight);
    ui::Place hit = place;
    hit.size.y = touch;
    rt::SceneObject& o = ui::Node(parent, name, hit);
    auto& target = o.AddComponent<rt::Image>();
    target.color = rt::Color::Clear();
    target.raycastTarget = true;
    rt::SceneObject& track =
        ui::Node(o, name + "Track",
                 {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {0, h}});
    auto& trackRect = rt::RectTransform::On(track);
    trackRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    trackRect.SetSizeDelta({0, h});
    Sliced(track, "button_grey", {0.22f, 0.27f, 0.36f, 0.95f}, h);
    rt::SceneObject& area = ui::Stretch(track, name + "FillArea");
    rt::RectTransform::On(area).SetOffsetMin({5, 5});
    rt::RectTransform::On(area).SetOffsetMax({-5, -5});
    rt::SceneObject& fill = ui::Stretch(area, name + "Fill");
    Sliced(fill, fillArt, rt::Color::White(), h - 10);
    // The handle is a finger wide and stays inside the slider's rect; the knob drawn
    // in its middle is a little taller than the track, so at either end it stops
    // short of the track's rounded ends instead of hanging past them.
    const float knob = std::min(touch, h * kKnobToTrack);
    const float travelInset = std::max(touch, knob + 2 * kKnobEndRoom) * 0.5f;
    rt::SceneObject& slide = ui::Stretch(o, name + "HandleArea");
    rt::RectTransform::On(slide).SetOffsetMin({travelInset, 0});
    rt::RectTransform::On(slide).SetOffsetMax({-travelInset, 0});
    rt::SceneObject& handle = ui::Stretch(slide, name + "Handle");
    auto& knobRect = rt::RectTransform::On(handle);
    knobRect.SetAnchors({0, 0}, {0, 1});
    knobRect.SetSizeDelta({touch, 0});
    auto& knobImage = ui::Picture(
        handle, name + "Knob", "knob",
        {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {knob, knob}});
    knobImage.raycastTarget = false;
    auto& slider = o.AddComponent<rt::Slider>();
    slider.fillRect = &rt::RectTransform::On(fill);
    slider.handleRect = &knobRect;
    slider.interactable = true;
    return slider;
}

VolumeControlUI& VolumeControlsBuilder::Build(rt::SceneObject& parent, const ui::Place& place) {
    // Two rows, each a caption on the left and its slider beside it.
    rt::SceneObject& group = ui::Node(parent, "VolumeControls", place);
    // Uses place.size as the real size, so place must not rely on stretching. For 740 by 240 the
    // rows are 120 tall with centres 60 and 180 down, and the sliders start at 200 and are 540
    // wide.
    const float w = place.size.x;
    const float row = place.size.y / 2;
    const float captionWidth = 190;
    const auto caption = [&](const std::string& name, float y) -> rt::TextLabel& {
        auto& label =
            ui::Label(group, name, "",
                      {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {0, y}, .size = {captionWidth, 44}},
                      30, kPale);
        label.alignment = rt::TextAlignment::MiddleLeft;
        return label;
    };
    const auto slider = [&](const std::string& name, float y, const std::string& art) -> rt::Slider& {
        return Slider(group, name,
                      {.anchor = {0, 1},
                       .pivot = {0, 0.5f},
                       .position = {captionWidth + 10, y},
                       .size = {w - captionWidth - 10, 40}},
                      art);
    };
    auto& music = caption("BGMVolumeText", -row * 0.5f);
    auto& musicSlider = slider("BGMVolumeSlider", -row * 0.5f, "button_blue");
    auto& effects = caption("SFXVolumeText", -row * 1.5f);
    auto& effectSlider = slider("SFXVolumeSlider", -row * 1.5f, "button_green");
    // Shown at the stored volumes from the first frame; the control reloads them once it starts.
    const auto& store = rt::SettingsStore::Instance();
    // A volume that was never stored counts as 1, full volume.
    const float bgm = store.GetFloat(GlobalVolumeManager::kGlobalBGMVolumeKey, 1);
    const float sfx = store.GetFloat(GlobalVolumeManager::kGlobalSFXVolumeKey, 1);
    // Set without notifying, so that showing a stored volume does not count as the player changing
    // it.
    musicSlider.SetValueWithoutNotify(bgm);
    effectSlider.SetValueWithoutNotify(sfx);
    // A stored 0.35 reads "BGM: 35%".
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
