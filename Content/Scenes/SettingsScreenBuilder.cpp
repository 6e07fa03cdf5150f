#include "Content/Scenes/SettingsScreenBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/ControlSettings.h"
#include "Content/GameOptions.h"
#include "Content/Scenes/VolumeControlsBuilder.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Format.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace game {

namespace {

using ui::kPale;
using ui::Place;

constexpr float kWidth = 1000;
constexpr float kHeight = 880;
constexpr float kRowTop = -318;
constexpr float kRowStep = 88;
constexpr float kControlLeft = -110; // where the controls of a row begin, from the centre

// A row's caption on the left, with a small explanation under it when given.
void Caption(rt::SceneObject& content, const std::string& name, const std::string& text, float y,
             const std::string& note = {}) {
    auto& label = ui::Label(content, name + "Caption", text,
                            {.anchor = {0.5f, 1},
                             .pivot = {0, 0.5f},
                             .position = {-460, y + (note.empty() ? 0 : 12)},
                             .size = {340, 44}},
                            32, kPale);
    label.alignment = rt::TextAlignment::MiddleLeft;
    if (note.empty())
        return;
    auto& small =
        ui::Label(content, name + "Note", note,
                  {.anchor = {0.5f, 1}, .pivot = {0, 0.5f}, .position = {-460, y - 22}, .size = {340, 30}},
                  20, {0.7f, 0.82f, 0.95f, 0.9f}, false);
    small.alignment = rt::TextAlignment::MiddleLeft;
}

// A row of buttons of which one is chosen: the chosen one is orange, the rest grey.
struct Choice {
    std::vector<rt::Ref<rt::Image>> images;
    std::function<int()> current;

    void Refresh() const {
        const int chosen = current();
        for (std::size_t i = 0; i < images.size(); ++i)
            if (rt::Image* image = images[i].get())
                image->sprite =
                    GameArt::Sprite(static_cast<int>(i) == chosen ? "button_orange" : "button_grey");
    }
};

void ChoiceRow(rt::SceneObject& content, const std::string& name, float y,
               const std::vector<std::string>& texts, std::function<int()> current,
               std::function<void(int)> choose) {
    auto choice = std::make_shared<Choice>();
    choice->current = std::move(current);
    const float width = 570.0f / static_cast<float>(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        rt::Button& button = ui::TextButton(content, name + "Choice" + std::to_string(i), texts[i],
                                            {.anchor = {0.5f, 1},
                                             .pivot = {0, 0.5f},
                                             .position = {kControlLeft + static_cast<float>(i) * width, y},
                                             .size = {width - 12, 74}},
                                            "button_grey");
        choice->images.emplace_back(button.object().GetComponent<rt::Image>());
        button.onClick.Connect([choice, choose, i] {
            choose(static_cast<int>(i));
            choice->Refresh();
            GameOptions::ApplyToScene();
        });
    }
    choice->Refresh();
}

int ModeIndex(ControlMode mode) {
    return mode == ControlMode::Pointer ? 0 : mode == ControlMode::Keyboard ? 1 : 2;
}

void SensitivityRow(rt::SceneObject& content, float y) {
    auto& value = ui::Label(
        content, "SensitivityText", SettingsScreenBuilder::SensitivityText(GameOptions::Sensitivity()),
        {.anchor = {0.5f, 1}, .pivot = {0, 0.5f}, .position = {-460, y}, .size = {340, 44}}, 32, kPale);
    value.alignment = rt::TextAlignment::MiddleLeft;
    rt::Slider& slider = VolumeControlsBuilder::Slider(
        content, "SensitivitySlider",
        {.anchor = {0.5f, 1}, .pivot = {0, 0.5f}, .position = {kControlLeft + 10, y}, .size = {548, 40}},
        "button_orange");
    slider.minValue = GameOptions::kMinSensitivity * 100;
    slider.maxValue = GameOptions::kMaxSensitivity * 100;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(GameOptions::Sensitivity() * 100);
    rt::Ref<rt::TextLabel> label = &value;
    slider.onValueChanged.Connect([label](float percent) {
        GameOptions::SetSensitivity(percent / 100);
        if (label)
            label->text = SettingsScreenBuilder::SensitivityText(GameOptions::Sensitivity());
        GameOptions::ApplyToScene();
    });
}

} // namespace

std::string SettingsScreenBuilder::SensitivityText(float factor) {
    return rt::Format("灵敏度: {0:F0}%", std::round(factor * 100));
}

rt::SceneObject& SettingsScreenBuilder::Build(rt::SceneObject& canvas, bool inLevel) {
    auto& panel = ui::Modal(canvas, "SettingsPanel", "设置", kHeight, kWidth);
    auto& box = *panel.FindChild("SettingsPanelBox");
    auto& content = ui::Stretch(box, "SettingsContent");
    VolumeControlsBuilder::Build(
        content, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -112}, .size = {900, 170}});

    float y = kRowTop;
    Caption(content, "ControlMode", "控制方式", y, inLevel ? "下次进入关卡时生效" : "");
    ChoiceRow(
        content, "ControlMode", y, {"鼠标", "键盘", "摇杆"},
        [] { return ModeIndex(ControlSettings::Current()); },
        [](int i) {
            const ControlMode mode = i == 0   ? ControlMode::Pointer
                                     : i == 1 ? ControlMode::Keyboard
                                              : ControlMode::Joystick;
            GameOptions::SetControlMode(mode);
            ControlSettings::Set(mode); // wins over a mode given on the command line from now on
        });
    y -= kRowStep;
    Caption(content, "Stick", "摇杆位置", y, "浮动：在左半屏按下处出现");
    ChoiceRow(
        content, "Stick", y, {"固定", "浮动"}, [] { return GameOptions::FloatingStick() ? 1 : 0; },
        [](int i) { GameOptions::SetFloatingStick(i == 1); });
    y -= kRowStep;
    SensitivityRow(content, y);
    y -= kRowStep;
    Caption(content, "Forgiving", "宽容模式", y, "生命不会用完，游戏不会结束");
    ChoiceRow(
        content, "Forgiving", y, {"关", "开"}, [] { return GameOptions::Forgiving() ? 1 : 0; },
        [](int i) { GameOptions::SetForgiving(i == 1); });
    y -= kRowStep;
    Caption(content, "SizeCue", "体型提示", y, "红框会吃你，绿框可以吃");
    ChoiceRow(
        content, "SizeCue", y, {"关", "开"}, [] { return GameOptions::SizeCue() ? 1 : 0; },
        [](int i) { GameOptions::SetSizeCue(i == 1); });

    auto& close = ui::TextButton(
        box, "SettingsCloseButton", "返回",
        {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 26}, .size = {340, 96}}, "button_blue");
    rt::Ref<rt::SceneObject> target = &panel;
    close.onClick.Connect([target] {
        if (target)
            target->SetActive(false);
    });
    panel.SetActive(false);
    return panel;
}

void SettingsScreenBuilder::OpenWith(rt::Button& opener, rt::SceneObject& screen) {
    rt::Ref<rt::SceneObject> target = &screen;
    opener.onClick.Connect([target] {
        if (target)
            target->SetActive(true);
    });
}

} // namespace game
