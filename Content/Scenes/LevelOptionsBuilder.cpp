/*
 * Fits a built level with the player's options, taking the HUD, systems object and player from
 * LevelContext and skipping the steps whose objects are absent. Build sets the player and systems
 * flags first, then makes the stick's touch area, the settings screen and the touch guard, and
 * ends with the controller hints. The guard comes after the other two because it collects the
 * joystick zones by searching the scene and takes the settings screen as one of its panels.
 */
#include "Content/Scenes/LevelOptionsBuilder.h"

#include "Content/GameOptions.h"
#include "Content/Scenes/PadUiBuilder.h"
#include "Content/Scenes/SettingsScreenBuilder.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/HoldButton.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/Joystick.h"
#include "Runtime/UI/JoystickZone.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/FishSizeCue.h"
#include "Script/Haptics/HarmRumble.h"
#include "Script/LevelControl/TouchControlsGuard.h"
#include "Script/Player/PlayerController.h"
#include "Script/Player/PlayerShoot.h"

namespace game {

namespace {

// The left half of the screen below the top bar. It lies on a canvas under the
// HUD's (and over the tutorial tips' at -10 only where they leave room), so every
// control drawn above it still takes its own presses.
void BuildFloatingStick(LevelContext& level) {
    rt::Joystick* stick = level.hud.joystick.get();
    if (!stick)
        return;
    stick->object().AddComponent<rt::CanvasGroup>();
    auto& canvas = ui::ScreenCanvas(level.scene, "JoystickZoneCanvas", -20);
    auto& area = ui::Stretch(canvas, "JoystickZone");
    // Anchors are fractions of the canvas from its bottom left: on a 1920 by 1080 canvas the area
    // is 960 wide and about 842 high, leaving the top 22 % free.
    rt::RectTransform::On(area).SetAnchors({0, 0}, {0.5f, 0.78f});
    auto& image = area.AddComponent<rt::Image>();
    image.color = rt::Color::Clear(); // takes presses, draws nothing
    auto& zone = area.AddComponent<rt::JoystickZone>();
    zone.stick = stick;
    // The zone is made whichever way the option is set; only this flag differs.
    zone.floating = GameOptions::FloatingStick();
}

rt::SceneObject* BuildSettings(LevelContext& level) {
    rt::SceneObject* canvas = level.hud.canvas.get();
    rt::SceneObject* pause = level.hud.pausePanel.get();
    // Found by name: if the box is renamed, the level silently loses its settings button and
    // screen.
    rt::SceneObject* box = pause ? pause->FindChild("PausePanelBox") : nullptr;
    if (!canvas || !box)
        return nullptr;
    // Hung from the middle of the box's top edge by its own centre, so it covers 425 to 535 units
    // below that edge.
    rt::Button& open = ui::TextButton(
        *box, "PauseSettingsButton", "设置", // the pause panel's third row
        {.anchor = {0.5f, 1}, .pivot = {0.5f, 0.5f}, .position = {0, -480}, .size = {380, 110}},
        "button_blue");
    rt::SceneObject& settings = SettingsScreenBuilder::Build(*canvas, true);
    SettingsScreenBuilder::OpenWith(open, settings);
    // Null when the canvas or box is missing; the guard's panel loop skips it then.
    return &settings;
}

// The touch controls stand still under every panel.
void BuildTouchGuard(LevelContext& level, rt::SceneObject* settings) {
    rt::SceneObject* systems = level.systems.get();
    if (!systems)
        return;
    const LevelHud& hud = level.hud;
    auto& guard = systems->AddComponent<TouchControlsGuard>();
    rt::SceneObject* canvas = hud.canvas.get();
    // The backdrop is looked up by name and may be null, like the other entries.
    for (rt::SceneObject* panel : {hud.pausePanel.get(), hud.gameOverPanel.get(), hud.completePanel.get(),
                                   canvas ? canvas->FindChild("LevelCompleteBackdrop") : nullptr, settings})
        if (panel)
            guard.panels.emplace_back(panel);
    if (rt::Joystick* stick = hud.joystick.get())
        guard.controls.emplace_back(stick);
    for (rt::JoystickZone* zone : level.scene.FindAll<rt::JoystickZone>())
        guard.controls.emplace_back(zone);
    // The guard takes the HoldButton component, not its object, so a sprint object without one
    // adds nothing.
    if (rt::SceneObject* fast = hud.highSpeed.get())
        if (auto* hold = fast->GetComponent<rt::HoldButton>())
            guard.controls.emplace_back(hold);
    if (rt::SceneObject* shoot = hud.shoot.get())
        if (auto* button = shoot->GetComponent<rt::Button>())
            guard.controls.emplace_back(button);
    if (rt::Button* pause = hud.pause.get())
        guard.controls.emplace_back(pause);
}

} // namespace

void LevelOptionsBuilder::Build(LevelContext& level) {
    if (PlayerController* player = level.player.get()) {
        player->steeringSensitivity = GameOptions::Sensitivity();
        player->forgivingMode = GameOptions::Forgiving();
    }
    if (rt::SceneObject* systems = level.systems.get()) {
        // Both components are added even with their options off; the options only set the flags.
        systems->AddComponent<FishSizeCue>().showCue = GameOptions::SizeCue();
        systems->AddComponent<HarmRumble>().on = GameOptions::Rumble();
    }
    if (level.touch)
        BuildFloatingStick(level);
    // Built without touch too, since the pause panel's button needs it; only the guard depends on
    // touch.
    rt::SceneObject* settings = BuildSettings(level);
    if (level.touch)
        BuildTouchGuard(level, settings);
    // Sprint and shoot take their buttons from the player scripts' constants, so their hints
    // follow a rebinding there; the other buttons are written out here and must be kept in step by
    // hand.
    PadUiBuilder::Build(level.scene, {.hints = {{PlayerController::kPadSprintButton, "冲刺"},
                                                {PlayerShoot::kPadShootButton, "射击"},
                                                {rt::GamepadButton::Start, "暂停"}},
                                      .pausedHints = {{rt::GamepadButton::DPadUp, "选择"},
                                                      {rt::GamepadButton::A, "确定"},
                                                      {rt::GamepadButton::Start, "继续"}},
                                      .onlyWhileTimeStopped = true});
}

} // namespace game
