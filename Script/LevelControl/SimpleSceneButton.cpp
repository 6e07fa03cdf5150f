/*
 * Connects the button on this object to the loading of targetScene. A press checks the name, then
 * restores normal time, then starts the load; an empty or unknown name ends the press before
 * anything has changed.
 */
#include "Script/LevelControl/SimpleSceneButton.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/Button.h"
#include "Script/LevelControl/SceneLoading.h"
#include "Script/Shared/Hud.h"
#include "Script/Shared/Referee.h"

namespace game {

void SimpleSceneButton::OnStart() {
    if (auto* button = GetComponent<rt::Button>())
        button->onClick.Connect(*this, [this] { LoadTargetScene(); });
}

void SimpleSceneButton::LoadTargetScene() {
    if (targetScene.empty())
        return;
    // A scene that does not exist would leave the screen faded out and the game paused.
    if (!SceneLoading::Exists(targetScene)) {
        rt::Log::Error("Button: 目标场景 " + targetScene + " 不存在，留在当前场景");
        return;
    }
    // Must stay below both checks, or a press that goes nowhere would unpause the game.
    ResetGameStateBeforeSceneLoad();
    SceneLoading::FadeOutAndLoad(targetScene);
}

// Only the time scale changes here; the referee and the HUD are looked up just to choose the log
// lines.
void SimpleSceneButton::ResetGameStateBeforeSceneLoad() {
    rt::Time::SetTimeScale(1);
    if (rt::FindFirst<Referee>())
        rt::Log::Info("Button: 重置游戏状态，准备跳转场景");
    if (Hud::Instance())
        rt::Log::Info("Button: UIManager将在新场景中重新初始化");
}

} // namespace game
