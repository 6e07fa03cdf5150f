#include "Script/LevelControl/LevelButtonManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"

#include <string>

namespace game {

bool LevelButtonManager::IsLevelUnlocked(int levelNumber) const {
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
    // The level buttons join with the level-select screen.
}

rt::Color LevelButtonManager::GetButtonColor(int levelNumber) const {
    return IsLevelUnlocked(levelNumber) ? normalColor : darkenedColor;
}

std::string LevelButtonManager::GetLevelStatusDescription(int levelNumber) const {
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
    RefreshAllButtonStates();
}

} // namespace game
