/*
 * Derives the lock state of the level buttons from saved completion keys. A level is completed
 * when its key holds 1 and unlocked when the level before it is completed, so no lock is ever
 * stored. On start the manager gathers the buttons and hands itself to them; they then query it
 * for their state on each refresh. Marking or resetting progress saves the settings first and
 * refreshes the buttons afterwards.
 */
#include "Script/LevelControl/LevelButtonManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Render/Sprite.h"
#include "Script/LevelControl/LevelButton.h"

#include <algorithm>
#include <string>

namespace game {

// The order matters: a button without a manager ignores a refresh.
void LevelButtonManager::OnStart() {
    InitializeLevelButtons();
    RefreshAllButtonStates();
}

void LevelButtonManager::InitializeLevelButtons() {
    if (showDebugInfo)
        rt::Log::Info("LevelButtonManager: 初始化关卡按钮");
    // The scene is searched only when the list is empty. A list filled beforehand is kept as it
    // is, and a button left out of it gets no manager here.
    if (levelButtons.empty())
        for (LevelButton* button : rt::FindAll<LevelButton>())
            levelButtons.emplace_back(button);
    for (const auto& button : levelButtons)
        if (button)
            button->SetManager(this);
    if (showDebugInfo)
        rt::Log::Info("LevelButtonManager: 找到 {0} 个关卡按钮", levelButtons.size());
}

bool LevelButtonManager::IsLevelUnlocked(int levelNumber) const {
    // Level 1 has no level before it and is open from the start. Level 3 reads LevelCompleted_2
    // with the default prefix; a key that was never written reads as 0, so the level stays locked.
    if (levelNumber < 2)
        return true;
    bool previousDone =
        rt::SettingsStore::Instance().GetInt(levelDataPrefix + std::to_string(levelNumber - 1), 0) == 1;
    if (showDebugInfo)
        rt::Log::Info("LevelButtonManager: 关卡 {0} 解锁状态检查 - 前一关完成: {1}", levelNumber,
                      previousDone);
    return previousDone;
}

bool LevelButtonManager::IsLevelCompleted(int levelNumber) const {
    bool done = rt::SettingsStore::Instance().GetInt(levelDataPrefix + std::to_string(levelNumber), 0) == 1;
    if (showDebugInfo)
        rt::Log::Info("LevelButtonManager: 关卡 {0} 完成状态: {1}", levelNumber, done);
    return done;
}

// Writes this level's key only. Marking level 5 opens level 6 even if level 4 is not completed.
void LevelButtonManager::MarkLevelCompleted(int levelNumber) {
    auto& settings = rt::SettingsStore::Instance();
    settings.SetInt(levelDataPrefix + std::to_string(levelNumber), 1);
    settings.Save();
    if (showDebugInfo)
        rt::Log::Info("LevelButtonManager: 关卡 {0} 已标记为完成！", levelNumber);
    RefreshAllButtonStates();
}

void LevelButtonManager::RefreshAllButtonStates() {
    if (showDebugInfo)
        rt::Log::Info("LevelButtonManager: 刷新所有按钮状态");
    for (const auto& button : levelButtons)
        if (button)
            button->RefreshButtonState();
}

rt::Color LevelButtonManager::GetButtonColor(int levelNumber) const {
    return IsLevelUnlocked(levelNumber) ? normalColor : darkenedColor;
}

std::shared_ptr<rt::Sprite> LevelButtonManager::GetLockIconSprite(int levelNumber) const {
    return IsLevelUnlocked(levelNumber) ? nullptr : lockIconSprite;
}

std::string LevelButtonManager::GetLevelStatusDescription(int levelNumber) const {
    // Completion is tested first, because a completed level is normally unlocked too and would
    // otherwise be reported as merely unlocked.
    if (IsLevelCompleted(levelNumber))
        return "已完成";
    return IsLevelUnlocked(levelNumber) ? "已解锁" : "已锁定";
}

void LevelButtonManager::ResetAllProgress() {
    auto& settings = rt::SettingsStore::Instance();
    settings.DeleteAll();
    settings.Save();
    if (showDebugInfo)
        rt::Log::Info("LevelButtonManager: 所有关卡进度已重置！");
    // With the keys gone, level 2 and up show as locked again, while level 1 stays open.
    RefreshAllButtonStates();
}

void LevelButtonManager::AddLevelButton(LevelButton* button) {
    // Null and buttons already listed are ignored, so repeated calls leave a single entry.
    if (!button || std::find(levelButtons.begin(), levelButtons.end(), button) != levelButtons.end())
        return;
    levelButtons.emplace_back(button);
    button->SetManager(this);
    if (showDebugInfo)
        rt::Log::Info("LevelButtonManager: 已添加关卡按钮 " + button->object().name());
}

void LevelButtonManager::RemoveLevelButton(LevelButton* button) {
    if (!button)
        return;
    auto it = std::find(levelButtons.begin(), levelButtons.end(), button);
    if (it == levelButtons.end())
        return;
    // The button keeps its reference to this manager: a click still obeys the lock, but
    // RefreshAllButtonStates no longer reaches it.
    levelButtons.erase(it);
    if (showDebugInfo)
        rt::Log::Info("LevelButtonManager: 已移除关卡按钮 " + button->object().name());
}

} // namespace game
