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

// Two columns of rows side by side on a landscape screen, one above the other when
// held upright. Buttons are kTouchHeight tall and no text is under 28 units: 48 px
// and 12 px on a 480 x 854 phone.
constexpr float kButtonHeight = VolumeControlsBuilder::kTouchHeight;
constexpr float kColumnWidth = 740;
constexpr float kControlLeft = 260; // where the controls of a row begin, from the column's left
constexpr float kControlWidth = kColumnWidth - kControlLeft;
constexpr float kRowGap = 14;
constexpr float kNoteHeight = 38;
constexpr float kTitleBand = 130; // the panel's title
constexpr float kCloseBand = 160; // the close button at the bottom
constexpr float kLeftHeight = 240 + 2 * (kButtonHeight + kNoteHeight) + 2 * kRowGap;
constexpr float kRightHeight = kButtonHeight + 2 * (kButtonHeight + kNoteHeight) + 2 * kRowGap;
constexpr float kColumnGap = 80;
constexpr float kWideWidth = 2 * kColumnWidth + kColumnGap + 60;
constexpr float kWideHeight = kTitleBand + kLeftHeight + kCloseBand;
constexpr float kTallWidth = kColumnWidth + 120;
constexpr float kTallHeight = kTitleBand + kLeftHeight + 40 + kRightHeight + kCloseBand;

// A row's caption on the left, centred on its controls at y, with a small
// explanation under the controls when given.
void Caption(rt::SceneObject& column, const std::string& name, const std::string& text, float y,
             const std::string& note = {}) {
    auto& label =
        ui::Label(column, name + "Caption", text,
                  {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {0, y}, .size = {kControlLeft - 16, 48}},
                  32, kPale);
    label.alignment = rt::TextAlignment::MiddleLeft;
    if (note.empty())
        return;
    auto& small = ui::Label(column, name + "Note", note,
                            {.anchor = {0, 1},
                             .pivot = {0, 0.5f},
                             .position = {kControlLeft, y - kButtonHeight * 0.5f - kNoteHeight * 0.5f},
                             .size = {kControlWidth, kNoteHeight}},
                            28, {0.7f, 0.82f, 0.95f, 0.9f}, false);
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

void ChoiceRow(rt::SceneObject& column, const std::string& name, float y,
               const std::vector<std::string>& texts, std::function<int()> current,
               std::function<void(int)> choose) {
    auto choice = std::make_shared<Choice>();
    choice->current = std::move(current);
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

void SensitivityRow(rt::SceneObject& column, float y) {
    auto& value = ui::Label(
        column, "SensitivityText", SettingsScreenBuilder::SensitivityText(GameOptions::Sensitivity()),
        {.anchor = {0, 1}, .pivot = {0, 0.5f}, .position = {0, y}, .size = {kControlLeft - 16, 48}}, 32,
        kPale);
    value.alignment = rt::TextAlignment::MiddleLeft;
    rt::Slider& slider = VolumeControlsBuilder::Slider(column, "SensitivitySlider",
                                                       {.anchor = {0, 1},
                                                        .pivot = {0, 0.5f},
                                                        .position = {kControlLeft, y},
                                                        .size = {kControlWidth - 12, 40}},
                                                       "button_orange");
    slider.minValue = GameOptions::kMinSensitivity * 100;
    slider.maxValue = GameOptions::kMaxSensitivity * 100;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(GameOptions::Sensitivity() * 100);
    rt::Ref<rt::TextLabel> label = &value;
    rt::Ref<rt::Slider> self = &slider;
    slider.onValueChanged.Connect([label, self](float percent) {
        // The plain speed is easy to come back to: a drag that ends near it lands on it.
        // The window is narrower than a pad's step, so the pad still steps off it.
        if (percent != 100 && std::fabs(percent - 100) <= SettingsScreenBuilder::kSensitivitySnap) {
            percent = 100;
            if (self)
                self->SetValueWithoutNotify(percent);
        }
        GameOptions::SetSensitivity(percent / 100);
        if (label)
            label->text = SettingsScreenBuilder::SensitivityText(GameOptions::Sensitivity());
        GameOptions::ApplyToScene();
    });
}

// A column: from the top of the panel's content, side by side or stacked.
rt::SceneObject& Column(rt::SceneObject& content, const std::string& name, float wideX, float tallY,
                        float height) {
    const Place wide{.anchor = {0.5f, 1},
                     .pivot = {0.5f, 1},
                     .position = {wideX, -kTitleBand},
                     .size = {kColumnWidth, height}};
    const Place tall{
        .anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, tallY}, .size = {kColumnWidth, height}};
    auto& column = ui::Node(content, name, wide);
    ui::ByOrientation(column, wide, tall);
    return column;
}

} // namespace

std::string SettingsScreenBuilder::SensitivityText(float factor) {
    return rt::Format("灵敏度: {0:F0}%", std::round(factor * 100));
}

rt::SceneObject& SettingsScreenBuilder::Build(rt::SceneObject& canvas, bool inLevel) {
    auto& panel = ui::Modal(canvas, "SettingsPanel", "设置", kWideHeight, kTallWidth);
    auto& box = *panel.FindChild("SettingsPanelBox");
    ui::ByOrientation(box,
                      {.anchor = {0.5f, 0.5f},
                       .pivot = {0.5f, 0.5f},
                       .position = {0, 0},
                       .size = {kWideWidth, kWideHeight}},
                      {.anchor = {0.5f, 0.5f},
                       .pivot = {0.5f, 0.5f},
                       .position = {0, 0},
                       .size = {kTallWidth, kTallHeight}});
    auto& content = ui::Stretch(box, "SettingsContent");
    auto& left =
        Column(content, "SettingsLeftColumn", -(kColumnWidth + kColumnGap) * 0.5f, -kTitleBand, kLeftHeight);
    auto& right = Column(content, "SettingsRightColumn", (kColumnWidth + kColumnGap) * 0.5f,
                         -kTitleBand - kLeftHeight - 40, kRightHeight);

    VolumeControlsBuilder::Build(
        left, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, 0}, .size = {kColumnWidth, 240}});
    float y = -240 - kRowGap - kButtonHeight * 0.5f;
    Caption(left, "ControlMode", "控制方式", y, inLevel ? "下次进入关卡时生效" : "");
    ChoiceRow(
        left, "ControlMode", y, {"鼠标", "键盘", "摇杆"},
        [] { return ModeIndex(ControlSettings::Current()); },
        [](int i) {
            const ControlMode mode = i == 0   ? ControlMode::Pointer
                                     : i == 1 ? ControlMode::Keyboard
                                              : ControlMode::Joystick;
            GameOptions::SetControlMode(mode);
            ControlSettings::Set(mode); // wins over a mode given on the command line from now on
        });
    y -= kButtonHeight + kNoteHeight + kRowGap;
    Caption(left, "Stick", "摇杆位置", y, "浮动：在左半屏按下处出现");
    ChoiceRow(
        left, "Stick", y, {"固定", "浮动"}, [] { return GameOptions::FloatingStick() ? 1 : 0; },
        [](int i) { GameOptions::SetFloatingStick(i == 1); });

    y = -kButtonHeight * 0.5f;
    SensitivityRow(right, y);
    y -= kButtonHeight + kRowGap;
    Caption(right, "Forgiving", "宽容模式", y, "生命不会用完，游戏不会结束");
    ChoiceRow(
        right, "Forgiving", y, {"关", "开"}, [] { return GameOptions::Forgiving() ? 1 : 0; },
        [](int i) { GameOptions::SetForgiving(i == 1); });
    y -= kButtonHeight + kNoteHeight + kRowGap;
    Caption(right, "SizeCue", "体型提示", y, "红框会吃你，绿框可以吃");
    ChoiceRow(
        right, "SizeCue", y, {"关", "开"}, [] { return GameOptions::SizeCue() ? 1 : 0; },
        [](int i) { GameOptions::SetSizeCue(i == 1); });

    auto& close = ui::TextButton(
        box, "SettingsCloseButton", "返回",
        {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 26}, .size = {340, kButtonHeight}},
        "button_blue");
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
