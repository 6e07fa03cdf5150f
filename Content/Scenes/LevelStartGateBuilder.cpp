/*
 * Puts the start panel on the HUD canvas: the level's title, three lines of hints and the start
 * button. The StartGatePanel component on the panel receives the button and does the rest. The HUD
 * has to exist in the level context before this runs.
 */
#include "Content/Scenes/LevelStartGateBuilder.h"

#include "Content/UiKit.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Tutorial/StartGatePanel.h"

namespace game {

void LevelStartGateBuilder::Build(LevelContext& level) {
    rt::SceneObject* canvas = level.hud.canvas.get();
    // Without a HUD canvas there is nothing to hang the panel on, so the level gets no gate.
    if (!canvas)
        return;
    using ui::kPale;
    auto& gate = ui::Modal(*canvas, "StartPanel", level.plan.title, 520);
    // The lookup relies on ui::Modal naming the inner box after the panel, with "Box" added.
    auto& box = *gate.FindChild("StartPanelBox");
    ui::Label(box, "StartHint1", "吃掉比你小（或一样大）的鱼，长大升级",
              {{0.5f, 1}, {0.5f, 1}, {0, -130}, {580, 44}}, 28, kPale, false);
    ui::Label(box, "StartHint2", "躲开更大的鱼 · 吃饱会触发事件",
              {{0.5f, 1}, {0.5f, 1}, {0, -180}, {580, 44}}, 28, kPale, false);
    ui::Label(box, "StartHint3", "鼠标/手指引导方向 · M 切换键盘 · Esc 暂停",
              {{0.5f, 1}, {0.5f, 1}, {0, -230}, {580, 40}}, 24, {0.7f, 0.85f, 1, 0.9f}, false);
    auto& start = ui::TextButton(box, "StartButton", "开始游戏",
                                 {{0.5f, 0}, {0.5f, 0.5f}, {0, 90}, {400, 96}}, "button_orange");
    auto& panel = gate.AddComponent<StartGatePanel>();
    panel.startButton = &start;
}

} // namespace game
