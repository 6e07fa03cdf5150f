#include "Content/Scenes/LevelSelectBuilder.h"

#include "Content/Art/GameArt.h"
#include "Content/GameOptions.h"
#include "Content/Scenes/ForgivingToggleBuilder.h"
#include "Content/Scenes/LevelPlans.h"
#include "Content/Scenes/MenuSceneBase.h"
#include "Content/Scenes/PadUiBuilder.h"
#include "Content/Scenes/RecordsPanelBuilder.h"
#include "Content/Scenes/ReplayButtonsBuilder.h"
#include "Content/Scenes/SceneAudio.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Audio/GlobalVolumeManager.h"
#include "Script/LevelControl/LevelButton.h"
#include "Script/LevelControl/LevelButtonManager.h"
#include "Script/LevelControl/LockedLevelTap.h"
#include "Script/LevelControl/SimpleSceneButton.h"
#include "Script/LevelControl/TimedHint.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

namespace {

using ui::kGold;
using ui::kPale;

void BuildLevelButton(rt::SceneObject& parent, const LevelPlan& plan, float y, TimedHint& hint) {
    const std::string name = "LevelButton_" + plan.sceneName;
    rt::Button& control = ui::TextButton(
        parent, name, plan.title,
        {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, y}, .size = {780, 150}},
        "button_blue");
    // The manager's tint alone shows a locked level; the disabled state adds no fading.
    control.tints.disabled = rt::Color::White();
    if (auto* label = control.object().FindChild(name + "Label"))
        if (auto* text = label->GetComponent<rt::TextLabel>())
            text->fontSize = 54;
    auto& lock =
        ui::Picture(control.object(), name + "Lock", "lock",
                    {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {108, 108}});
    lock.preserveAspect = true;
    auto& button = control.object().AddComponent<LevelButton>();
    button.levelNumber = plan.levelNumber;
    button.targetSceneName = plan.sceneName;
    button.button = &control;
    button.buttonImage = control.object().GetComponent<rt::Image>();
    button.lockIconImage = &lock;
    if (auto* label = control.object().FindChild(name + "Label"))
        button.buttonText = label->GetComponent<rt::TextLabel>();
    // Over the button, last so that it is hit first: it answers taps while the level is locked.
    auto& tapArea = ui::Stretch(control.object(), name + "Tap");
    auto& catcher = tapArea.AddComponent<rt::Image>();
    catcher.color = rt::Color(1, 1, 1, 0);
    catcher.raycastTarget = false;
    auto& tap = tapArea.AddComponent<LockedLevelTap>();
    tap.lockedButton = &control;
    tap.shaken = &rt::RectTransform::On(control.object());
    tap.hint = &hint;
}

// Clearing the saved data deletes more than progress, so it asks first. Afterwards
// every control on the screen shows what is stored now (showStored).
void BuildResetData(rt::SceneObject& canvas, LevelButtonManager& manager,
                    std::shared_ptr<std::function<void()>> showStored) {
    auto& open = ui::TextButton(
        canvas, "ResetProgressButton", "清除全部存档",
        {.anchor = {1, 0}, .pivot = {1, 0}, .position = {-30, 30}, .size = {360, 110}}, "button_grey");
    // Quiet beside the levels, yet plainly not a way on: its words are in the red of the deletion.
    if (auto* label = open.object().FindChild("ResetProgressButtonLabel"))
        if (auto* text = label->GetComponent<rt::TextLabel>())
            text->color = {1, 0.62f, 0.58f, 1};
    auto& panel = ui::Modal(canvas, "ResetConfirmPanel", "清除全部存档？", 520, 820);
    auto& box = *panel.FindChild("ResetConfirmPanelBox");
    ui::Label(box, "ResetConfirmText", "关卡进度、音量和教程记录都会被删除",
              {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -140}, .size = {760, 50}}, 32, kPale,
              false);
    ui::Label(box, "ResetConfirmHint", "此操作无法撤销",
              {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -196}, .size = {760, 50}}, 30,
              {1, 0.7f, 0.55f, 1}, false);
    auto& confirm = ui::TextButton(
        box, "ResetConfirmButton", "全部删除",
        {.anchor = {0.5f, 0}, .pivot = {1, 0}, .position = {-20, 50}, .size = {320, 110}}, "button_red");
    auto& cancel = ui::TextButton(
        box, "ResetCancelButton", "取消",
        {.anchor = {0.5f, 0}, .pivot = {0, 0}, .position = {20, 50}, .size = {320, 110}}, "button_blue");
    panel.SetActive(false);
    rt::Ref<rt::SceneObject> target = &panel;
    rt::Ref<LevelButtonManager> buttons = &manager;
    open.onClick.Connect([target] {
        if (target)
            target->SetActive(true);
    });
    cancel.onClick.Connect([target] {
        if (target)
            target->SetActive(false);
    });
    confirm.onClick.Connect([target, buttons, showStored] {
        // The language is how the player reads the screen, not progress: it stays.
        const Language language = GameOptions::ShownLanguage();
        if (buttons)
            buttons->ResetAllProgress();
        if (language != Language::Chinese)
            GameOptions::SetLanguage(language);
        // The saved volumes went with everything else: play on at the volumes a
        // first start has, not at the deleted ones until the next start.
        GlobalVolumeManager::Instance().ResetToDefault();
        if (*showStored)
            (*showStored)();
        if (target)
            target->SetActive(false);
    });
}

} // namespace

void LevelSelectBuilder::Build(rt::Scene& scene) {
    MenuSceneBase::Backdrop(scene, MenuSceneBase::kBackdropArt);
    MenuSceneBase::SideFish(scene);
    auto& systems = MenuSceneBase::Systems(scene, "LevelSelectSystems");
    SceneAudio::Add(scene);
    auto& manager = systems.AddComponent<LevelButtonManager>();
    manager.lockIconSprite = GameArt::Sprite("lock");

    auto& canvas = ui::ScreenCanvas(scene, "Canvas", 0);
    auto& back = ui::TextButton(
        canvas, "BackToMenuButton", "返回",
        {.anchor = {0, 1}, .pivot = {0, 1}, .position = {30, -30}, .size = {220, 110}}, "button_grey");
    back.object().AddComponent<SimpleSceneButton>().targetScene = "Menu";

    // A centred column of levels fits wide and tall screens alike.
    std::vector<const LevelPlan*> levels;
    for (const LevelPlan& plan : LevelPlans::All())
        if (plan.onLevelSelect)
            levels.push_back(&plan);
    constexpr float kStep = 185;
    const float top = (static_cast<float>(levels.size()) - 1) * kStep / 2;
    auto& column =
        ui::Node(canvas, "LevelColumn",
                 {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, -40}, .size = {800, 700}});
    ui::Label(column, "Title", "选择关卡",
              {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, top + 170}, .size = {520, 120}},
              88, kGold);
    // Under the column: what a tap on a locked level says.
    auto& hintLabel = ui::Label(column, "LockedHint", "",
                                {.anchor = {0.5f, 0.5f},
                                 .pivot = {0.5f, 0.5f},
                                 .position = {0, top - static_cast<float>(levels.size()) * kStep + 30},
                                 .size = {780, 56}},
                                38, {1, 0.82f, 0.55f, 1});
    hintLabel.outlineWidth = 3;
    auto& hint = hintLabel.object().AddComponent<TimedHint>();
    for (std::size_t i = 0; i < levels.size(); ++i)
        BuildLevelButton(column, *levels[i], top - static_cast<float>(i) * kStep, hint);
    // The buttons are listed in level order rather than found in the scene.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (auto* o = column.FindChild("LevelButton_" + levels[i]->sceneName))
            manager.levelButtons.emplace_back(o->GetComponent<LevelButton>());

    auto showStored = std::make_shared<std::function<void()>>();
    // Before the reset dialog, so that its dim layer covers the toggle and the records too.
    const std::function<void()> forgiving = ForgivingToggleBuilder::Build(canvas);
    const std::function<void()> records = RecordsPanelBuilder::Build(canvas, column);
    *showStored = [forgiving, records] {
        forgiving();
        records();
    };
    BuildResetData(canvas, manager, showStored);
    ReplayButtonsBuilder::Build(column, levels, top, kStep);
    PadUiBuilder::Build(
        scene, {.hints = PadUiBuilder::MenuHints(), .pausedHints = {}, .onlyWhileTimeStopped = false});
}

} // namespace game
