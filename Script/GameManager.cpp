/*
 * Decides what a touch between player and fish does, and moves the scene between running, paused,
 * lost and restarted. A contact enters through HandleFishCollision, which judges it by the current
 * rule and both levels, then costs a life, refuses the eat or pays out size, score and satiety.
 * The flags gamePaused and gameOver and the global time scale together hold the play state, so
 * methods that change one keep the others in step. OnStart must run first, since it finds the
 * managers and connects the buttons.
 */
#include "Script/GameManager.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Input.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/Event/UIManager.h"
#include "Script/Fish/Fish.h"
#include "Script/FloatingText/FloatingTextManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/LevelControl/LevelOrder.h"
#include "Script/Player/PlayerController.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/SceneTransitionManager.h"
#include "Script/ScoreManager.h"

#include <algorithm>

namespace game {

void GameManager::OnStart() {
    if (!player)
        player = rt::FindFirst<PlayerController>();
    eventManager = rt::FindFirst<EventManager>();
    fishDisguiseManager = rt::FindFirst<FishDisguiseManager>();
    levelCompletionManager = rt::FindFirst<LevelCompletionManager>();
    audioSource = GetComponent<rt::AudioSource>();
    // Play skips a sound when there is no source, so one is added here if the object came without
    // it.
    if (!audioSource)
        audioSource = &object().AddComponent<rt::AudioSource>();
    // A negative configured length counts as no window at all.
    noCollisionTimeLeft = std::max(noCollisionSeconds, 0.0f);
    StartRoutine(DelayedUiInit());

    Bind(restartButton, &GameManager::RestartGame);
    Bind(restartButton2, &GameManager::RestartGame);
    Bind(restartButton3, &GameManager::RestartGame);
    Bind(continueButton, &GameManager::ResumeGame);
    Bind(pauseButton, &GameManager::TogglePauseByPlayer);
    Bind(NextLevelButton, &GameManager::NextLevel);
    Bind(BackToLevelSelectButton, &GameManager::BackToLevelSelect);
    Bind(BackToLevelSelectButton2, &GameManager::BackToLevelSelect);
    Bind(BackToLevelSelectButton3, &GameManager::BackToLevelSelect);

    // The first-run hold stops time but leaves gamePaused false and the pause panel closed, which
    // is why the pause guards have to ask HasSeenTutorial separately.
    if (!HasSeenTutorial())
        rt::Time::SetTimeScale(0);
}

bool GameManager::HasSeenTutorial() {
    auto& settings = rt::SettingsStore::Instance();
    // Only a stored 1 counts as seen; a missing key or any other number keeps the hold on.
    return settings.HasKey(HasSeenTutorialKey) && settings.GetInt(HasSeenTutorialKey, 0) == 1;
}

// Connects one button to one member function. A button the scene leaves unset is skipped, so a
// scene needs only the buttons it uses. The lambda copies the member pointer, because the
// parameter is gone by the time of a click.
void GameManager::Bind(const rt::Ref<rt::Button>& button, void (GameManager::*action)()) {
    if (rt::Button* b = button.get())
        b->onClick.Connect(*this, [this, action] { (this->*action)(); });
}

rt::Routine GameManager::DelayedUiInit() {
    co_await rt::WaitSeconds(0.2f);
    // Looked up after the wait rather than before it, so a UI manager that appears in the meantime
    // is still found.
    if (UIManager* ui = UIManager::Instance()) {
        ui->UpdateLivesDisplay();
        rt::Log::Info("GameManager: 延迟初始化生命UI显示");
    }
}

void GameManager::EveryFrame() {
    // The window counts down only in play: pause and game over both set gamePaused and so keep
    // what is left of it.
    if (!gamePaused && noCollisionTimeLeft > 0) {
        noCollisionTimeLeft -= rt::Time::deltaTime();
        // The last step usually overshoots: 0.010 s left less a 0.016 s frame gives -0.006, which
        // is set to 0 so the remaining time isn't reported as negative.
        if (noCollisionTimeLeft < 0)
            noCollisionTimeLeft = 0;
    }
    // A pad's Start is the same key as Escape, under the same guards.
    if (rt::Input::GetKeyDown(rt::Key::Escape) || rt::Gamepad::GetButtonDown(rt::GamepadButton::Start))
        TogglePauseByPlayer();
}

void GameManager::TogglePauseByPlayer() {
    // The end screens and the first-run hold are left only by their own buttons:
    // resuming behind them would let a lost game run on, or skip the first run.
    LevelCompletionManager* lcm = levelCompletionManager.get();
    if ((lcm && lcm->levelCompleted) || gameOver || !HasSeenTutorial())
        return;
    if (gamePaused)
        ResumeGame();
    else
        PauseGame();
}

void GameManager::OnApplicationPause(bool paused) {
    // The same guards as Escape: the end screens and the first-run hold keep their own panels.
    LevelCompletionManager* lcm = levelCompletionManager.get();
    // Acts only on going to the background. Coming back changes nothing, so the player resumes by
    // hand, and a game already paused isn't paused twice.
    if (!paused || gamePaused || gameOver || (lcm && lcm->levelCompleted) || !HasSeenTutorial())
        return;
    PauseGame();
}

// Built afresh on each call, so an event that starts or ends counts from the next contact. Without
// an event manager the plain rule holds and the puzzle isn't asked.
GameManager::EatRule GameManager::CurrentEatRule() const {
    const EventManager* events = eventManager.get();
    if (!events)
        return {};
    const PuzzleManager* puzzle = rt::FindFirst<PuzzleManager>();
    return {.inverted = events->activeType == GameEventType::EatMechanicInverted,
            .eatsRefused = puzzle && puzzle->isPuzzleEventActive};
}

// Levels below 1 count as 1. A tie goes to the player under the plain rule and against it under
// the inverted one: at 3 against 3 the player eats normally but loses when inverted. At 2 against
// 5 the player loses normally and eats when inverted.
GameManager::ContactOutcome GameManager::Judge(const EatRule& rule, int playerLevel, int fishLevel) {
    const int P = std::max(playerLevel, 1);
    const int F = std::max(fishLevel, 1);
    if (rule.inverted ? P >= F : P < F)
        return ContactOutcome::PlayerLoses;
    // The puzzle's block is looked at only once the player would win, so a losing contact still
    // costs a life while eats are refused.
    return rule.eatsRefused ? ContactOutcome::EatRefused : ContactOutcome::PlayerEats;
}

GameManager::ContactOutcome GameManager::JudgeContact(const PlayerController& p, const Fish& fish) const {
    return Judge(CurrentEatRule(), p.level, fish.level);
}

void GameManager::HandleFishCollision(PlayerController& p, Fish& fish) {
    FishDisguiseManager* disguise = fishDisguiseManager.get();
    // The disguise comes off before the judging and doesn't use up the contact: the same touch
    // goes on to a life lost or an eat.
    if (disguise && disguise->IsFishDisguised(fish)) {
        disguise->RemoveDisguiseFromFish(fish);
        rt::Log::Info("鱼伪装被移除，显原形！");
    }
    const ContactOutcome outcome = JudgeContact(p, fish);
    if (outcome == ContactOutcome::PlayerLoses) {
        // The window shields only against losing. Eating and refusals work as usual while it runs.
        if (noCollisionTimeLeft > 0)
            return;
        p.LoseLife();
        rt::Log::Info("Player was eaten by a larger fish! Life lost.");
        return;
    }
    if (outcome == ContactOutcome::EatRefused) {
        if (PuzzleManager* puzzle = rt::FindFirst<PuzzleManager>())
            puzzle->PlayErrorSound();
        rt::Log::Info("拼图事件期间，玩家无法吃鱼！");
        return;
    }
    Play(eatFishSound, eatFishVolume);
    p.IncreaseSize(sizeIncreaseAmount);
    if (ScoreManager* score = ScoreManager::Instance()) {
        // The fish's score is read while the fish still exists; its object is destroyed as the
        // last step.
        int points = fish.GetEatScore();
        rt::Log::Info("Player ate fish, fish score: {0}", points);
        score->AddScore(points);
        if (auto* ft = rt::FindFirst<FloatingTextManager>())
            ft->ShowScoreText(points);
        LevelCompletionManager* lcm = levelCompletionManager.get();
        // Tested after the points are added, so the fish that reaches the target completes the
        // level at once. The levelCompleted check keeps later eats from completing it again.
        if (lcm && !lcm->levelCompleted && score->currentScore >= lcm->targetScore)
            lcm->CompleteLevel();
    }
    if (UIManager* ui = UIManager::Instance())
        ui->IncreaseSatiety();
    rt::Destroy(fish.object());
}

void GameManager::Play(const std::shared_ptr<rt::AudioClip>& clip, float volume) {
    if (clip && audioSource)
        audioSource->PlayOneShot(clip, volume);
}

void GameManager::PlayHitSound() { Play(hitSound, hitVolume); }
void GameManager::PlayLevelUpSound() { Play(levelUpSound, levelUpVolume); }

// Keeps flag, time scale and panel together for both directions; a scene without a pause panel
// still stops and resumes.
void GameManager::SetPaused(bool paused) {
    gamePaused = paused;
    rt::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    if (auto* panel = pausePanel.get())
        panel->SetActive(paused);
}

void GameManager::PauseGame() {
    SetPaused(true);
    rt::Log::Info("游戏已暂停");
}

void GameManager::ResumeGame() {
    SetPaused(false);
    rt::Log::Info("游戏已恢复");
}

const char* GameManager::GameOverText(LifeLossCause cause) {
    switch (cause) {
    case LifeLossCause::Torpedo:
        return "被鱼雷击中了！";
    case LifeLossCause::BullyFish:
        return "被恶霸鱼吃掉了！";
    case LifeLossCause::Fish:
        // Leaves the switch for the shared text below, which also serves any cause without a case
        // of its own.
        break;
    }
    return "被大鱼吃掉了！";
}

// Sets the pause state by hand instead of through SetPaused, which would open the pause panel
// behind the game-over one. The gameOver flag then makes TogglePauseByPlayer refuse to resume.
void GameManager::GameOver() {
    gamePaused = true;
    gameOver = true;
    rt::Time::SetTimeScale(0);
    Play(gameOverSound, gameOverVolume);
    const PlayerController* p = player.get();
    // With no player to ask, the hint falls back to the ordinary fish text.
    if (rt::TextLabel* hint = gameOverHint.get())
        hint->text = GameOverText(p ? p->lastLifeLossCause() : LifeLossCause::Fish);
    if (auto* panel = gameOverPanel.get())
        panel->SetActive(true);
    rt::Log::Info("Game Over! All lives lost!");
}

// Clears the end and pause states and puts score, lives and the no-collision window back to their
// start. Time runs again from here, before any scene is loaded.
void GameManager::ResetRun() {
    gamePaused = false;
    gameOver = false;
    rt::Time::SetTimeScale(1);
    if (auto* panel = gameOverPanel.get())
        panel->SetActive(false);
    if (LevelCompletionManager* lcm = levelCompletionManager.get()) {
        lcm->HideLevelCompleteUI();
        lcm->ResetLevelCompletion();
    }
    if (auto* panel = pausePanel.get())
        panel->SetActive(false);
    if (ScoreManager* score = ScoreManager::Instance())
        score->ResetScore();
    if (PlayerController* p = player.get())
        p->ResetLives();
    // Comes after the score and lives are reset, so the refresh works from the new values.
    if (UIManager* ui = UIManager::Instance())
        ui->ForceRefreshAllUI();
    noCollisionTimeLeft = std::max(noCollisionSeconds, 0.0f);
}

void GameManager::RestartGame() {
    ResetRun();
    rt::LoadScene(rt::ActiveSceneName());
}

void GameManager::NextLevel() {
    ResetRun();
    if (auto* transition = rt::FindFirst<SceneTransitionManager>()) {
        if (!exitCompleteAction) {
            // One action, made once: after the fade, go on to the following level. A
            // next level that does not exist (the last level, or one not built) goes
            // back to the level select instead of leaving the screen dark.
            exitCompleteAction = [this] {
                rt::Log::Info("GameManager: 退场完成，准备加载下一关");
                // Worked out when the fade ends, not when the action is made, so a nextSceneName
                // changed in between still counts. A name set there wins over the level list.
                std::string next =
                    nextSceneName.empty() ? LevelOrder::NextAfter(rt::ActiveSceneName()) : nextSceneName;
                if (next.empty() || !rt::SceneManager::Instance().Has(next))
                    next = "LevelSelect";
                rt::LoadScene(next);
            };
        }
        transition->StartExitTransition(exitCompleteAction);
    }
    rt::Log::Info("Next Level!");
}

void GameManager::BackToLevelSelect() {
    if (UIManager* ui = UIManager::Instance())
        ui->ForceRefreshAllUI();
    if (ScoreManager* score = ScoreManager::Instance())
        score->ResetScore();
    rt::LoadScene("LevelSelect");
}

// Changes the length for later windows only. With 1.2 s left, setting 5 leaves 1.2 running until
// ResetNoCollisionTime or ResetRun starts a new window.
void GameManager::SetNoCollisionTime(float seconds) {
    noCollisionSeconds = std::max(seconds, 0.0f);
    rt::Log::Info("GameManager: 无碰撞时间已设置为 {0} 秒", noCollisionSeconds);
}

void GameManager::ResetNoCollisionTime() {
    noCollisionTimeLeft = noCollisionSeconds;
    rt::Log::Info("GameManager: 无碰撞时间已重置为 {0} 秒", noCollisionTimeLeft);
}

} // namespace game
