/*
 * Combines a level's goal, set through public fields, with the one-time switch to its completed
 * state. Score changes enter through CheckLevelCompletion; hiding or resetting leads back to play,
 * and the Force calls change only the panel's visibility.
 */
#pragma once
// Knows the level's number and target score; completes the level when the
// score reaches the target and records it in the settings store.
#include "Runtime/Core/Component.h"

#include <memory>
#include <string>

namespace rt {
class TextLabel;
class AudioClip;
class AudioSource;
} // namespace rt

namespace game {

class LevelButtonManager;

class LevelCompletionManager final : public rt::Component {
public:
    int currentLevelNumber = 1;
    int targetScore = 100;
    rt::Ref<rt::TextLabel> targetScoreText;
    rt::Ref<rt::SceneObject> levelCompletePanel;
    std::shared_ptr<rt::AudioClip> levelCompleteSound;
    float levelCompleteVolume = 0.7f;
    // Has to match the prefix in LevelButtonManager, or the level-select screen will not find what
    // is saved here.
    std::string levelDataPrefix = "LevelCompleted_";
    bool autoUnlockNextLevel = true;
    bool pauseGameOnComplete = true;
    bool resumeGameOnHide = true;
    bool showDebugInfo = true;
    // Belongs to this component's current run and is not loaded from the settings, so a level
    // finished earlier can be completed again.
    bool levelCompleted = false;

    void CheckLevelCompletion(int currentScore);
    void CompleteLevel();
    void HideLevelCompleteUI();
    void ResetLevelCompletion();
    void UpdateTargetScoreDisplay();
    void SetTargetScore(int newTargetScore);
    void SetCurrentLevelNumber(int newLevelNumber);
    // Reads the saved record of the given level, unlike the overload without a parameter, which
    // tells whether this run has completed its level.
    bool IsLevelCompleted(int levelNumber) const;
    bool IsLevelCompleted() const { return levelCompleted; }
    int GetCurrentLevelNumber() const { return currentLevelNumber; }
    int GetTargetScore() const { return targetScore; }
    void PauseGamePublic();
    void ResumeGamePublic();
    void ForceShowLevelCompleteUI();
    void ForceHideLevelCompleteUI();
    void SetPauseOptions(bool pauseOnComplete, bool resumeOnHide);

protected:
    void OnStart() override;

private:
    template <class... A> void Info(std::string_view pattern, const A&... a) const;
    void Pause();
    void Resume();

    rt::Ref<rt::AudioSource> audioSource;
    rt::Ref<LevelButtonManager> levelButtonManager;
};

} // namespace game
