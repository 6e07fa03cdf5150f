/*
 * Builds the settings panel as two pages in one box: a main page with two columns of controls, and
 * a page of further options. Controls read their starting state from the stored options and write
 * each change straight back. The columns move between side by side and stacked with the screen's
 * orientation, while rows keep their places inside a column. Buttons on either page switch through
 * one helper that finds the pages by name, so those names must match the ones used when building.
 * Build has to run before OpenWith, which looks up the finished box.
 */
#include "Content/Scenes/SettingsScreenBuilder.h"

#include "Content/ControlSettings.h"
#include "Content/GameOptions.h"
#include "Content/Scenes/ChoiceRowBuilder.h"
#include "Content/Scenes/MoreOptionRows.h"
#include "Content/Scenes/MoreOptionsPageBuilder.h"
#include "Content/Scenes/VolumeControlsBuilder.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Format.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"

#include <cmath>
#include <functional>
#include <vector>

namespace game {

namespace {

using ui::kPale;
using ui::Place;

// Two columns of rows side by side on a landscape screen, one above the other when
// held upright.
constexpr float kButtonHeight = ChoiceRowBuilder::kButtonHeight;
constexpr float kColumnWidth = ChoiceRowBuilder::kColumnWidth;
constexpr float kControlLeft = ChoiceRowBuilder::kControlLeft;
constexpr float kControlWidth = ChoiceRowBuilder::kControlWidth;
constexpr float kRowGap = ChoiceRowBuilder::kRowGap;
constexpr float kNoteHeight = ChoiceRowBuilder::kNoteHeight;
constexpr float kTitleBand = MoreOptionsPageBuilder::kTitleBand;
constexpr float kCloseBand = MoreOptionsPageBuilder::kCloseBand;
// Must match the rows Build lays in the left column: the volume block of 240, then two choice rows
// with a note under each, and a gap before each row.
constexpr float kLeftHeight = 240 + 2 * (kButtonHeight + kNoteHeight) + 2 * kRowGap;
// The same sum for the right column, whose first row, the sensitivity slider, has no note under
// it.
constexpr float kRightHeight = kButtonHeight + 2 * (kButtonHeight + kNoteHeight) + 2 * kRowGap;
constexpr float kColumnGap = MoreOptionsPageBuilder::kColumnGap;
constexpr float kWideWidth = 2 * kColumnWidth + kColumnGap + 60;
// Side by side only the taller column counts. That is the left one as long as a button is no
// taller than the 240 units of the volume block.
constexpr float kWideHeight = kTitleBand + kLeftHeight + kCloseBand;
constexpr float kTallWidth = kColumnWidth + 120;
// Stacked, both heights count, plus 40 units between the columns. Build uses the same 40 to place
// the right column, so change them together.
constexpr float kTallHeight = kTitleBand + kLeftHeight + 40 + kRightHeight + kCloseBand;
// The more-options page shares the box: its rows must fit the same bands.
static_assert(kTitleBand + 3 * ChoiceRowBuilder::kRowStep + kCloseBand <= kWideHeight);
static_assert(kTitleBand + MoreOptionsPageBuilder::kRoomForRows * ChoiceRowBuilder::kRowStep + kCloseBand <=
              kTallHeight);

// The main page or the more-options page, in the same box.
void ShowPage(const rt::Ref<rt::SceneObject>& box, bool more) {
    if (!box)
        return;
    // The panel's title belongs to the main page and goes with it. Parts are looked up at each
    // call, and one that is not found is passed over.
    for (const char* name : {"SettingsPanelTitle", "SettingsMainPage"})
        if (rt::SceneObject* part = box->FindChild(name))
            part->SetActive(!more);
    if (rt::SceneObject* page = box->FindChild("MoreOptionsPage"))
        page->SetActive(more);
}

// The order here is that of the control mode buttons, and the setter in Build maps the index back.
// A new or moved mode needs the same change in all three places.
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
    // The slider counts in percent while the option is a factor, so whole numbers give steps of
    // 0.01 in the factor.
    slider.minValue = GameOptions::kMinSensitivity * 100;
    slider.maxValue = GameOptions::kMaxSensitivity * 100;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(GameOptions::Sensitivity() * 100);
    rt::Ref<rt::TextLabel> label = &value;
    rt::Ref<rt::Slider> self = &slider;
    // With the snap at 4, values from 96 to 104 become 100, while 95 and 105 stay as they are.
    slider.onValueChanged.Connect([label, self](float percent) {
        // The plain speed is easy to come back to: a drag that ends near it lands on it.
        // The window is narrower than a pad's step, so the pad still steps off it.
        if (percent != 100 && std::fabs(percent - 100) <= SettingsScreenBuilder::kSensitivitySnap) {
            percent = 100;
            // Moves the handle to the snapped value too, or it would rest at 97 while the label
            // says 100. Doing it without notifying keeps this handler from calling itself.
            if (self)
                self->SetValueWithoutNotify(percent);
        }
        GameOptions::SetSensitivity(percent / 100);
        // Reads the factor back after storing it, so the label shows what the option holds and not
        // what the slider sent.
        if (label)
            label->text = SettingsScreenBuilder::SensitivityText(GameOptions::Sensitivity());
        GameOptions::ApplyToScene();
    });
}

// A column: from the top of the panel's content, side by side or stacked.
rt::SceneObject& Column(rt::SceneObject& content, const std::string& name, float wideX, float tallY,
                        float height) {
    // Wide and tall differ in position only. Rows are placed from the column's own top edge, so
    // they need no second layout.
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
    // Rounds to the nearest whole percent before formatting: 0.854 gives 85.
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
    auto& main = ui::Stretch(box, "SettingsMainPage");
    auto& content = ui::Stretch(main, "SettingsContent");
    // Each centre is half a column and half a gap from the middle, which leaves exactly one gap
    // between the columns. For a width of 800 and a gap of 40 the centres would be -420 and 420,
    // with inner edges at -20 and 20.
    auto& left =
        Column(content, "SettingsLeftColumn", -(kColumnWidth + kColumnGap) * 0.5f, -kTitleBand, kLeftHeight);
    auto& right = Column(content, "SettingsRightColumn", (kColumnWidth + kColumnGap) * 0.5f,
                         -kTitleBand - kLeftHeight - 40, kRightHeight);

    VolumeControlsBuilder::Build(
        left, {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, 0}, .size = {kColumnWidth, 240}});
    // y is the centre line of a row, hence the half button height after the volume block and the
    // gap.
    float y = -240 - kRowGap - kButtonHeight * 0.5f;
    ChoiceRowBuilder::Caption(left, "ControlMode", "控制方式", y, inLevel ? "下次进入关卡时生效" : "");
    ChoiceRowBuilder::Choices(
        left, "ControlMode", y, {"鼠标", "键盘", "摇杆"},
        [] { return ModeIndex(ControlSettings::Current()); },
        [](int i) {
            const ControlMode mode = i == 0   ? ControlMode::Pointer
                                     : i == 1 ? ControlMode::Keyboard
                                              : ControlMode::Joystick;
            GameOptions::SetControlMode(mode);
            ControlSettings::Set(mode); // wins over a mode given on the command line from now on
        });
    // From one centre line to the next: a button, its note and a gap. Dropping the note's height
    // would put the next row over the note.
    y -= kButtonHeight + kNoteHeight + kRowGap;
    ChoiceRowBuilder::Caption(left, "Stick", "摇杆位置", y, "浮动：在左半屏按下处出现");
    ChoiceRowBuilder::Choices(
        left, "Stick", y, {"固定", "浮动"}, [] { return GameOptions::FloatingStick() ? 1 : 0; },
        [](int i) { GameOptions::SetFloatingStick(i == 1); });

    y = -kButtonHeight * 0.5f;
    SensitivityRow(right, y);
    // No note height in this step, as the sensitivity row has none; the right column's height is
    // summed the same way.
    y -= kButtonHeight + kRowGap;
    ChoiceRowBuilder::Caption(right, "Forgiving", "宽容模式", y, "生命不会用完，游戏不会结束");
    ChoiceRowBuilder::Choices(
        right, "Forgiving", y, {"关", "开"}, [] { return GameOptions::Forgiving() ? 1 : 0; },
        [](int i) { GameOptions::SetForgiving(i == 1); });
    y -= kButtonHeight + kNoteHeight + kRowGap;
    ChoiceRowBuilder::Caption(right, "SizeCue", "体型提示", y, "尖刺会吃你，柔光可以吃");
    ChoiceRowBuilder::Choices(
        right, "SizeCue", y, {"关", "开"}, [] { return GameOptions::SizeCue() ? 1 : 0; },
        [](int i) { GameOptions::SetSizeCue(i == 1); });

    // The way back and the second page side by side under the columns.
    auto& close = ui::TextButton(
        main, "SettingsCloseButton", "返回",
        {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {-190, 26}, .size = {340, kButtonHeight}},
        "button_blue");
    rt::Ref<rt::SceneObject> target = &panel;
    close.onClick.Connect([target] {
        if (target)
            target->SetActive(false);
    });
    // With centres at -190 and 190 and a width of 340, the two buttons leave 40 units between
    // them.
    auto& more = ui::TextButton(
        main, "MoreOptionsButton", "更多选项",
        {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {190, 26}, .size = {340, kButtonHeight}},
        "button_blue");
    rt::Ref<rt::SceneObject> boxRef = &box;
    more.onClick.Connect([boxRef] { ShowPage(boxRef, true); });
    // The second page is a child of the box beside the main page, not inside it, so hiding the
    // main page leaves it visible.
    rt::Button& back = MoreOptionsPageBuilder::Build(box, MoreOptionRows::All()).back;
    back.onClick.Connect([boxRef] { ShowPage(boxRef, false); });
    panel.SetActive(false);
    return panel;
}

// Relies on the box being named after the screen: "SettingsPanel" gives "SettingsPanelBox". The
// box is looked up once, here, and the handler keeps the reference.
void SettingsScreenBuilder::OpenWith(rt::Button& opener, rt::SceneObject& screen) {
    rt::Ref<rt::SceneObject> target = &screen;
    rt::Ref<rt::SceneObject> box = screen.FindChild(screen.name() + "Box");
    opener.onClick.Connect([target, box] {
        if (!target)
            return;
        ShowPage(box, false); // it opens where it starts, whichever page was left open
        target->SetActive(true);
    });
}

} // namespace game
