#pragma once
// The referee of a game scene: the eat rule, the no-collision window at level
// start, pause and resume, game over, and the end-of-level actions.
#include "Runtime/Core/Component.h"
#include "Script/Shared/Referee.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace rt {
class TextLabel;
class Button;
class AudioClip;
class AudioSource;
} // namespace rt

namespace game {

class PlayerController;
class Fish;
class EventManager;
class FishDisguiseManager;
class LevelCompletionManager;
enum class LifeLossCause;

class GameManager final : public Referee {
public:
    using IndexedBases = std::tuple<Referee>;
    static constexpr const char* HasSeenTutorialKey = "HasSeenTutorial";

    // Scene-configured.
    rt::Ref<PlayerController> player;
    float sizeIncreaseAmount = 0.1f;
    rt::Ref<rt::Button> restartButton, restartButton2, restartButton3;
    rt::Ref<rt::Button> continueButton;
    // The touch HUD's pause: Escape for a player without keys.
    rt::Ref<rt::Button> pauseButton;
    rt::Ref<rt::Button> NextLevelButton;
    rt::Ref<rt::Button> BackToLevelSelectButton, BackToLevelSelectButton2, BackToLevelSelectButton3;
    std::shared_ptr<rt::AudioClip> eatFishSound, hitSound, levelUpSound, gameOverSound;
    float eatFishVolume = 0.5f;
    float hitVolume = 0.5f;
    float levelUpVolume = 0.7f;
    float gameOverVolume = 0.8f;
    float noCollisionSeconds = 3;
    rt::Ref<rt::SceneObject> gameOverPanel;
    // The game-over panel's line naming what took the last life.
    rt::Ref<rt::TextLabel> gameOverHint;
    rt::Ref<rt::SceneObject> pausePanel;
    // The scene that the next-level action loads once the exit fade has finished;
    // empty: the level list decides (the level after this one).
    std::string nextSceneName;

    // By the levels, the inverted-eat event and the puzzle's block; the size cue reads it too.
    ContactOutcome JudgeContact(const PlayerController& p, const Fish& fish) const override;
    // What a judgement goes by besides the two levels: whatever the levels, it
    // decides the same while this stays the same.
    struct EatRule {
        bool inverted = false;    // small eats big
        bool eatsRefused = false; // the puzzle refuses every eat
        bool operator==(const EatRule&) const = default;
    };
    EatRule CurrentEatRule() const;
    static ContactOutcome Judge(const EatRule& rule, int playerLevel, int fishLevel);

    void HandleCollision(PlayerController& p, Fish& fish) { HandleFishCollision(p, fish); }
    void HandleFishCollision(PlayerController& p, Fish& fish) override;
    void PauseGame();
    // Escape, Start and the pause button: pause or resume, except on the end screens
    // and during the first-run hold.
    void TogglePauseByPlayer();
    void ResumeGame();
    void GameOver() override;
    static const char* GameOverText(LifeLossCause cause);
    void RestartGame();
    void NextLevel();
    void BackToLevelSelect();
    void PlayHitSound() override;
    void PlayLevelUpSound() override;
    float GetRemainingNoCollisionTime() const { return noCollisionTimeLeft; }
    bool IsNoCollisionActive() const { return noCollisionTimeLeft > 0; }
    void SetNoCollisionTime(float seconds);
    void ResetNoCollisionTime();
    bool IsGamePaused() const { return gamePaused; }
    bool IsGameOver() const override { return gameOver; }
    // False while the first-run hold is on: the level waits until the first run is done.
    static bool HasSeenTutorial();

protected:
    void OnStart() override;
    void EveryFrame() override;
    // A phone sending the game to the background comes back to the pause panel.
    void OnApplicationPause(bool paused) override;

private:
    rt::Routine DelayedUiInit();
    void SetPaused(bool paused);
    void ResetRun(); // what a restart and the next level both start from
    void Play(const std::shared_ptr<rt::AudioClip>& clip, float volume);
    void Bind(const rt::Ref<rt::Button>& button, void (GameManager::*action)());

    float noCollisionTimeLeft = 0;
    bool gamePaused = false;
    bool gameOver = false;
    rt::Ref<EventManager> eventManager;
    rt::Ref<FishDisguiseManager> fishDisguiseManager;
    rt::Ref<rt::AudioSource> audioSource;
    rt::Ref<LevelCompletionManager> levelCompletionManager;
    std::function<void()> exitCompleteAction;
};

} // namespace game
