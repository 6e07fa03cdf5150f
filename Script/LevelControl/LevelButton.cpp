/*
 * Ties a button to the unlock state that its LevelButtonManager reads from saved settings. On
 * start the component fills in the references left empty, subscribes to clicks and applies the
 * current look. After that the manager asks for a refresh when it changes progress, and a click
 * tests the lock again before the scene is loaded. Without a manager a refresh changes nothing and
 * a click counts the level as open, so locking depends on SetManager having been called.
 */
#include "Script/LevelControl/LevelButton.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/LevelButtonManager.h"
#include "Script/LevelControl/SceneLoading.h"

namespace game {

// Can be defined here because only this class's own methods, all in this file, call it.
template <class... A> void LevelButton::Info(std::string_view pattern, const A&... a) const {
    if (showDebugInfo)
        rt::Log::Info(pattern, a...);
}

void LevelButton::InitializeButton() {
    if (!button)
        button = GetComponent<rt::Button>();
    if (!buttonImage)
        buttonImage = GetComponent<rt::Image>();
    // The search can return the button's own image. It is rejected, because RefreshButtonState
    // would otherwise clear its sprite and deactivate the whole button as if it were the lock.
    if (!lockIconImage) {
        rt::Image* found = object().GetComponentInChildren<rt::Image>();
        if (found != buttonImage.get())
            lockIconImage = found;
    }
    if (!buttonText)
        buttonText = object().GetComponentInChildren<rt::TextLabel>();
    if (auto* b = button.get())
        b->onClick.Connect(*this, [this] { OnButtonClick(); });
    RefreshButtonState();
    Info("LevelButton: 初始化关卡 {0} 按钮", levelNumber);
}

// The click handler captures this, so it must be gone before the component is.
void LevelButton::WhenDestroyed() {
    if (auto* b = button.get())
        b->onClick.DisconnectAll(*this);
}

void LevelButton::RefreshButtonState() {
    LevelButtonManager* m = manager.get();
    if (!m) {
        if (showDebugInfo)
            rt::Log::Warning("LevelButton: 关卡 {0} 按钮没有管理器引用", levelNumber);
        return;
    }
    const bool unlocked = m->IsLevelUnlocked(levelNumber);
    const bool completed = m->IsLevelCompleted(levelNumber);
    if (auto* b = button.get())
        b->interactable = unlocked;
    if (auto* image = buttonImage.get())
        image->color = unlocked ? m->normalColor : m->darkenedColor;
    if (auto* lock = lockIconImage.get()) {
        // A locked level whose manager has no lock sprite also ends up with null here, and the
        // icon stays hidden instead of drawing an empty image.
        lock->sprite = unlocked ? nullptr : m->lockIconSprite;
        lock->object().SetActive(lock->sprite != nullptr);
    }
    if (auto* text = buttonText.get())
        text->object().SetActive(unlocked);
    Info("LevelButton: 关卡 {0} 状态更新 - 解锁: {1}, 完成: {2}, 锁图标显示: {3}, 文字显示: {4}", levelNumber,
         unlocked, completed, !unlocked, unlocked);
}

void LevelButton::OnButtonClick() {
    Info("LevelButton: 关卡 {0} 按钮被点击", levelNumber);
    LevelButtonManager* m = manager.get();
    if (!m || m->IsLevelUnlocked(levelNumber))
        LoadTargetScene();
    else
        Info("LevelButton: 关卡 {0} 未解锁，无法进入", levelNumber);
}

void LevelButton::LoadTargetScene() {
    if (targetSceneName.empty()) {
        rt::Log::Error("LevelButton: 关卡 {0} 的目标场景名称未设置！", levelNumber);
        return;
    }
    // A scene that does not exist would leave the screen faded out and the game paused.
    if (!SceneLoading::Exists(targetSceneName)) {
        rt::Log::Error("LevelButton: 关卡 {0} 的目标场景 {1} 不存在，留在当前场景", levelNumber,
                       targetSceneName);
        return;
    }
    Info("LevelButton: 加载关卡 {0} 场景 {1}", levelNumber, targetSceneName);
    SceneLoading::FadeOutAndLoad(targetSceneName);
}

void LevelButton::SetManager(LevelButtonManager* buttonManager) {
    manager = buttonManager;
    Info("LevelButton: 关卡 {0} 按钮已设置管理器引用", levelNumber);
}

LevelButtonManager* LevelButton::GetManager() const { return manager.get(); }

// A click uses the new number at once; the look follows at the next RefreshButtonState.
void LevelButton::SetLevelNumber(int newLevelNumber) {
    levelNumber = newLevelNumber;
    Info("LevelButton: 关卡编号已设置为 {0}", levelNumber);
}

void LevelButton::SetTargetSceneName(const std::string& newSceneName) {
    targetSceneName = newSceneName;
    Info("LevelButton: 关卡 {0} 目标场景已设置为 {1}", levelNumber, targetSceneName);
}

// Set before OnStart, the image is kept and InitializeButton does not search for one. Set later,
// it gets its sprite and visibility at the next refresh.
void LevelButton::SetLockIconImage(rt::Image* lockImage) {
    lockIconImage = lockImage;
    Info("LevelButton: 关卡 {0} 锁图标组件已设置", levelNumber);
}

void LevelButton::SetButtonText(rt::TextLabel* text) {
    buttonText = text;
    Info("LevelButton: 关卡 {0} 按钮文字组件已设置", levelNumber);
}

} // namespace game
