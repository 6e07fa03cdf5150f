/*
 * Runs the end of a level: a score passed to CheckLevelCompletion is compared with the target, and
 * reaching it plays the sound, shows the panel, stops time and saves the completion. The
 * levelCompleted flag lets that sequence run once and lives in memory only, apart from the saved
 * key. Pausing goes through the global time scale, so it affects everything that runs on scaled
 * time. OnStart has to run first, as it finds the audio source and the button manager that
 * completion uses.
 */
#include "Script/LevelControl/LevelCompletionManager.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/LevelButtonManager.h"

#include <string>

namespace game {

template <class... A> void LevelCompletionManager::Info(std::string_view pattern, const A&... a) const {
    if (showDebugInfo)
        rt::Log::Info(pattern, a...);
}

void LevelCompletionManager::OnStart() {
    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource)
        audioSource = &object().AddComponent<rt::AudioSource>();
    // Stays null in a scene without level buttons; CompleteLevel then relies on its own save
    // alone.
    levelButtonManager = rt::FindFirst<LevelButtonManager>();
    Info("LevelCompletionManager: 初始化关卡 {0} 完成管理器", currentLevelNumber);
    UpdateTargetScoreDisplay();
}

void LevelCompletionManager::CheckLevelCompletion(int currentScore) {
    // With a target of 100, a score of 99 does nothing and 100 or 130 completes the level. Later
    // scores are dropped silently, while a direct second call to CompleteLevel can log a warning.
    if (!levelCompleted && currentScore >= targetScore)
        CompleteLevel();
}

void LevelCompletionManager::CompleteLevel() {
    if (levelCompleted) {
        if (showDebugInfo)
            rt::Log::Warning("LevelCompletionManager: 关卡 {0} 已经完成，防止重复调用", currentLevelNumber);
        return;
    }
    // Set before the steps below, so that a call coming back in from one of them stops at the
    // check above.
    levelCompleted = true;
    Info("LevelCompletionManager: 关卡 {0} 完成！目标积分 {1} 已达成！", currentLevelNumber, targetScore);
    if (levelCompleteSound && audioSource)
        audioSource->PlayOneShot(levelCompleteSound, levelCompleteVolume);
    if (auto* panel = levelCompletePanel.get())
        panel->SetActive(true);
    if (pauseGameOnComplete)
        Pause();
    auto& settings = rt::SettingsStore::Instance();
    settings.SetInt(levelDataPrefix + std::to_string(currentLevelNumber), 1);
    settings.Save();
    Info("LevelCompletionManager: 关卡 {0} 已标记为完成！", currentLevelNumber);
    // The manager writes the key under its own prefix, by default the same key again, and then
    // refreshes its buttons.
    if (auto* buttons = levelButtonManager.get())
        buttons->MarkLevelCompleted(currentLevelNumber);
    // Unlocking needs no write of its own: completing level 2 stores 1 in LevelCompleted_2, which
    // is what LevelButtonManager reads for level 3.
    if (autoUnlockNextLevel)
        Info("LevelCompletionManager: 自动解锁下一关 {0}", currentLevelNumber + 1);
}

void LevelCompletionManager::Pause() {
    rt::Time::SetTimeScale(0);
    Info("LevelCompletionManager: 游戏已暂停");
}

void LevelCompletionManager::Resume() {
    // Goes to normal speed, whatever the scale was before the pause.
    rt::Time::SetTimeScale(1);
    Info("LevelCompletionManager: 游戏已恢复");
}

void LevelCompletionManager::HideLevelCompleteUI() {
    if (auto* panel = levelCompletePanel.get())
        panel->SetActive(false);
    // Time resumes even when there is no panel or it was already hidden.
    if (resumeGameOnHide)
        Resume();
}

void LevelCompletionManager::ResetLevelCompletion() {
    // Only the flag is cleared. The saved key stays, so the next level remains unlocked while this
    // one can be completed again.
    levelCompleted = false;
    HideLevelCompleteUI();
    Info("LevelCompletionManager: 关卡 {0} 完成状态已重置", currentLevelNumber);
}

void LevelCompletionManager::UpdateTargetScoreDisplay() {
    if (auto* label = targetScoreText.get())
        label->SetText(std::to_string(targetScore));
}

// The score is not checked here; a lowered target takes effect at the next CheckLevelCompletion.
void LevelCompletionManager::SetTargetScore(int newTargetScore) {
    targetScore = newTargetScore;
    UpdateTargetScoreDisplay();
    Info("LevelCompletionManager: 目标积分已设置为 {0}", targetScore);
}

void LevelCompletionManager::SetCurrentLevelNumber(int newLevelNumber) {
    currentLevelNumber = newLevelNumber;
    Info("LevelCompletionManager: 当前关卡编号已设置为 {0}", currentLevelNumber);
}

bool LevelCompletionManager::IsLevelCompleted(int levelNumber) const {
    bool done = rt::SettingsStore::Instance().GetInt(levelDataPrefix + std::to_string(levelNumber), 0) == 1;
    Info("LevelCompletionManager: 关卡 {0} 完成状态: {1}", levelNumber, done);
    return done;
}

void LevelCompletionManager::PauseGamePublic() { Pause(); }
void LevelCompletionManager::ResumeGamePublic() { Resume(); }

// Touches the panel alone: the time scale, the completed flag and the saved progress stay as they
// are.
void LevelCompletionManager::ForceShowLevelCompleteUI() {
    if (auto* panel = levelCompletePanel.get())
        panel->SetActive(true);
    Info("LevelCompletionManager: 强制显示关卡完成UI（不暂停游戏）");
}

void LevelCompletionManager::ForceHideLevelCompleteUI() {
    if (auto* panel = levelCompletePanel.get())
        panel->SetActive(false);
    Info("LevelCompletionManager: 强制隐藏关卡完成UI（不恢复游戏）");
}

// The options are read when the level completes or the panel is hidden, so a change does not undo
// a pause already in effect.
void LevelCompletionManager::SetPauseOptions(bool pauseOnComplete, bool resumeOnHide) {
    pauseGameOnComplete = pauseOnComplete;
    resumeGameOnHide = resumeOnHide;
    Info("LevelCompletionManager: 暂停选项已设置 - 完成时暂停: {0}, 隐藏时恢复: {1}", pauseOnComplete,
         resumeOnHide);
}

} // namespace game
