/*
 * Runs one game event at a time. TriggerEvent stops and undoes a running event, counts and
 * announces the new one and starts EventRoutine, which passes through a Ready phase, ApplyEffect,
 * a countdown or a wait for the puzzle, and CleanUpEffect. The shared activeType tells the time
 * bars, the gap counter, the fish escape loop and the afterimages what is going on, so it is set
 * before the Ready phase and reset after the cleanup. An effect added to ApplyEffect needs its
 * reverse in CleanUpEffect.
 */
#include "Script/Event/EventManager.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Format.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/Event/MaterialLossManager.h"
#include "Script/Event/MirrorObjectManager.h"
#include "Script/Event/StutterManager.h"
#include "Script/Event/UIManager.h"
#include "Script/Fish/BullyFish.h"
#include "Script/Fish/Fish.h"
#include "Script/GameManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/Player/PlayerShoot.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/Tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>

namespace game {

void EventManager::WhenCreated() {
    HideUI();
    if (auto* bar = TimeBar.get())
        bar->SetActive(false);
    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource)
        audioSource = &object().AddComponent<rt::AudioSource>();
    // References set beforehand are kept and only empty ones are searched for. A search may find
    // nothing, which is why the effect code tests each manager before using it.
    if (!fishDisguiseManager)
        fishDisguiseManager = rt::FindFirst<FishDisguiseManager>();
    if (!playerController)
        playerController = rt::FindFirst<PlayerController>();
    if (!playerShoot)
        playerShoot = rt::FindFirst<PlayerShoot>();
    if (!puzzleManager)
        puzzleManager = rt::FindFirst<PuzzleManager>();
    if (!mirrorObjectManager)
        mirrorObjectManager = rt::FindFirst<MirrorObjectManager>();
    if (!materialLossManager)
        materialLossManager = rt::FindFirst<MaterialLossManager>();
    if (!stutterManager)
        stutterManager = rt::FindFirst<StutterManager>();
}

float EventManager::GetEventDuration(GameEventType type) const {
    switch (type) {
    case GameEventType::FishBlindBox:
        return fishBlindBoxDuration;
    case GameEventType::Puzzle:
        // A negative duration means no time limit: EventRoutine then waits for the gaps to
        // disappear instead of counting down, and the time bars stay full.
        return -1;
    case GameEventType::Mirror:
        return mirrorDuration;
    case GameEventType::FishAcceleration:
        return fishAccelerationDuration;
    case GameEventType::InvertMovement:
        return invertMovementDuration;
    case GameEventType::Stutter:
        return stutterDuration;
    case GameEventType::BullyFishEvent:
        return bullyFishEventDuration;
    case GameEventType::EatMechanicInverted:
        return eatMechanicInvertedDuration;
    case GameEventType::SpeedBoost:
        return speedBoostDuration;
    case GameEventType::MaterialLoss:
        return materialLossDuration;
    default:
        return 20;
    }
}

std::string EventManager::GetEventDisplayName(GameEventType type) {
    switch (type) {
    case GameEventType::FishBlindBox:
        return "盲盒";
    case GameEventType::Puzzle:
        return "拼图";
    case GameEventType::Mirror:
        return "镜子";
    case GameEventType::FishAcceleration:
        return "加速";
    case GameEventType::InvertMovement:
        return "反向";
    case GameEventType::Stutter:
        return "卡顿";
    case GameEventType::BullyFishEvent:
        return "恶霸";
    case GameEventType::EatMechanicInverted:
        return "以小吃大";
    case GameEventType::SpeedBoost:
        // The same text as for FishAcceleration, so a display name does not identify a type.
        return "加速";
    case GameEventType::MaterialLoss:
        return "材质";
    default:
        return "未知事件";
    }
}

void EventManager::TriggerEvent(GameEventType type, const std::string& displayName, float durationSeconds) {
    TriggerEvent(GameEvent{static_cast<int>(type), displayName, durationSeconds, type});
}

// A new event always wins over the running one. The old routine is stopped before its effect is
// undone, so it cannot go on counting or clean up a second time.
void EventManager::TriggerEvent(const GameEvent& ev) {
    if (activeRoutine) {
        StopRoutine(activeRoutine);
        activeRoutine = {};
        // The stopped routine's puzzle wait would otherwise go on polling and report
        // a puzzle done that is no longer running.
        if (completionRoutine) {
            StopRoutine(completionRoutine);
            completionRoutine = {};
        }
        // activeType still names the old event here, as EventRoutine for the new one starts
        // further down.
        CleanUpEffect(activeType);
    }
    triggeredEventCount += 1;
    rt::Log::Info("EventManager: 事件触发 - 类型: {0}, 总触发次数: {1}", ev.type, triggeredEventCount);
    if (UIManager* ui = UIManager::Instance())
        ui->RecordEventTrigger();
    if (TutorialManager* tutorials = TutorialManager::Instance())
        tutorials->RecordEventTrigger(ev.type);
    if (eventTriggerSound && audioSource)
        audioSource->PlayOneShot(eventTriggerSound, eventSoundVolume);
    activeRoutine = StartRoutine(EventRoutine(ev));
}

// The event is taken by value because the routine outlives the call: TriggerEvent can be given a
// temporary, and a reference to it would dangle after the first wait.
rt::Routine EventManager::EventRoutine(GameEvent ev) {
    activeType = ev.type;
    timeLeft = ev.durationSeconds;
    ShowUI(ev.displayName, ev.durationSeconds);
    // The effect is not applied yet and timeLeft stays untouched, so the event gets its full
    // duration after the Ready phase.
    float warning = kReadySeconds;
    while (warning > 0) {
        warning -= rt::Time::deltaTime();
        UpdateTimerUI(std::string("Ready..."));
        co_await rt::NextFrame();
    }
    ApplyEffect(activeType);
    if (timeLeft < 0) {
        UpdateTimerUI(std::string("∞"));
        // The handle is kept while waiting so that TriggerEvent can stop this inner routine
        // together with the outer one.
        completionRoutine = StartRoutine(PuzzleCompletionWait());
        co_await completionRoutine;
        completionRoutine = {};
    } else {
        // A duration of zero skips the loop, and the effect is undone right after it was applied.
        while (timeLeft > 0) {
            timeLeft -= rt::Time::deltaTime();
            // The last step can overshoot: 0.010 seconds left minus a frame of 0.016 gives -0.006,
            // which is shown as 0.
            UpdateTimerUI(std::max(timeLeft, 0.0f));
            co_await rt::NextFrame();
        }
    }
    CleanUpEffect(activeType);
    HideUI();
    // An empty handle tells TriggerEvent that nothing is running, so it does not undo this effect
    // again.
    activeRoutine = {};
    activeType = GameEventType::None;
}

void EventManager::ApplyEffect(GameEventType type) {
    PlayerController* player = playerController.get();
    switch (type) {
    case GameEventType::FishBlindBox:
        if (auto* d = fishDisguiseManager.get()) {
            d->ApplyDisguiseToAllFish();
            // No handle is kept: the loop checks activeType itself and ends once that names
            // another event.
            StartRoutine(FishEscapeRoutine());
        }
        break;
    case GameEventType::MaterialLoss:
        if (auto* m = materialLossManager.get())
            m->SpawnBlocks();
        break;
    case GameEventType::Mirror:
        // At least one object is asked for, even with randomShowCount at zero or below.
        if (auto* m = mirrorObjectManager.get())
            m->ShowRandomHidden(std::max(1, m->randomShowCount));
        break;
    case GameEventType::Stutter:
        if (auto* s = stutterManager.get())
            s->StartStutterEvent();
        break;
    case GameEventType::InvertMovement:
        if (player)
            player->SetMovementInverted(true);
        break;
    case GameEventType::FishAcceleration:
        // Reaches the fish present at this moment; this loop does not touch those that appear
        // later in the event.
        for (Fish* fish : rt::FindAll<Fish>())
            fish->ApplySpeedBoost(fishSpeedBoostMultiplier);
        break;
    case GameEventType::BullyFishEvent:
        // The cleanup makes the same test, so without a player shooting is neither enabled here
        // nor disabled there.
        if (!player)
            break;
        if (auto* shoot = playerShoot.get()) {
            shoot->EnableShooting();
            rt::Log::Info("射击能力已启用");
        }
        SpawnBullyFish();
        break;
    case GameEventType::SpeedBoost:
        if (!player)
            break;
        player->ApplySpeedBoost();
        // The speed is saved before it is multiplied: 5 with a multiplier of 1.5 becomes 7.5, and
        // the cleanup puts 5 back. Saving after the change would make the boost permanent.
        originalMouseFollowSpeed = player->mouseFollowSpeed;
        player->mouseFollowSpeed = originalMouseFollowSpeed * player->speedBoostMultiplier;
        speedBoostApplied = true;
        break;
    case GameEventType::Puzzle:
        if (auto* puzzle = puzzleManager.get()) {
            puzzle->StartPuzzleEvent();
            // The gaps actually built: a position with no room makes fewer than
            // puzzleCount, and waiting for those would never end.
            remainingGapCount = puzzle->GetGeneratedGapCount();
            rt::Log::Info("拼图事件开始：生成拼图，缺口总数: {0}", remainingGapCount);
        }
        break;
    default:
        // EatMechanicInverted is read from activeType by the eat rule and the afterimages.
        break;
    }
}

// Can run for an effect that was never applied, because an event may be pre-empted in its Ready
// phase. Each case therefore has to cope with having nothing to undo.
void EventManager::CleanUpEffect(GameEventType type) {
    PlayerController* player = playerController.get();
    switch (type) {
    case GameEventType::FishBlindBox:
        if (auto* d = fishDisguiseManager.get()) {
            d->RemoveDisguiseFromAllFish();
            StopAllRoutines();
        }
        break;
    case GameEventType::MaterialLoss:
        if (auto* m = materialLossManager.get())
            m->ClearAllBlocks();
        break;
    case GameEventType::Mirror:
        if (auto* m = mirrorObjectManager.get())
            m->HideAll();
        break;
    case GameEventType::Stutter:
        if (auto* s = stutterManager.get()) {
            s->StopStutterEvent();
            rt::Log::Info("卡顿事件结束");
        }
        break;
    case GameEventType::InvertMovement:
        if (player)
            player->SetMovementInverted(false);
        break;
    case GameEventType::FishAcceleration: {
        // Takes the fish present now, which can include some that appeared after the boost, so
        // RestoreOriginalSpeed must also suit a fish that was never sped up.
        auto fish = rt::FindAll<Fish>();
        for (Fish* f : fish)
            f->RestoreOriginalSpeed();
        rt::Log::Info("恢复了 {0} 条鱼的原始速度", static_cast<int>(fish.size()));
        break;
    }
    case GameEventType::BullyFishEvent:
        if (!player)
            break;
        if (auto* shoot = playerShoot.get())
            shoot->DisableShooting();
        // At the end of the event the fish swims off; DestroyBullyFish removes it at once and
        // serves to clear the place for a new one.
        BullyFishEscape();
        break;
    case GameEventType::SpeedBoost:
        if (!player)
            break;
        player->RestoreOriginalSpeed();
        // Pre-empted in its Ready phase the boost never saved a speed to put back.
        if (speedBoostApplied)
            player->mouseFollowSpeed = originalMouseFollowSpeed;
        // Cleared so that a later boost, cut short in its Ready phase, does not write back the
        // speed saved by this one.
        speedBoostApplied = false;
        break;
    case GameEventType::Puzzle:
        if (auto* puzzle = puzzleManager.get()) {
            puzzle->EndPuzzleEvent();
            rt::Log::Info("拼图事件结束：清除拼图");
        }
        break;
    default:
        break;
    }
}

void EventManager::SpawnBullyFish() {
    if (!bullyFishPrefab) {
        rt::Log::Error("BullyFish预制体未设置！");
        return;
    }
    // At most one bully fish is tracked, so one still held is removed before the reference is
    // overwritten.
    DestroyBullyFish();
    rt::SceneObject* o = rt::Instantiate(*bullyFishPrefab, rt::Vec3{0, 0, 0});
    if (!o)
        return;
    if (BullyFish* bully = o->GetComponent<BullyFish>()) {
        currentBullyFish = bully;
        bully->Activate();
        rt::Log::Info("BullyFish已生成");
    } else {
        rt::Log::Error("BullyFish预制体缺少BullyFish组件！");
        // An instance without the component could not be tracked or sent away later, so it goes at
        // once.
        rt::Destroy(*o);
    }
}

void EventManager::BullyFishEscape() {
    BullyFish* bully = currentBullyFish.get();
    if (!bully)
        return;
    bully->Escape(20);
    // The reference is dropped while the fish is still leaving, so the next spawn does not destroy
    // it on its way out.
    currentBullyFish = {};
    rt::Log::Info("BullyFish开始向上逃跑");
}

void EventManager::DestroyBullyFish() {
    BullyFish* bully = currentBullyFish.get();
    if (!bully)
        return;
    bully->Deactivate();
    rt::Destroy(bully->object());
    currentBullyFish = {};
    rt::Log::Info("BullyFish已销毁");
}

rt::Routine EventManager::PuzzleCompletionWait() {
    if (activeType != GameEventType::Puzzle)
        co_return;
    for (;;) {
        // Tested before the first wait, so a puzzle that built no gaps ends at once. Otherwise the
        // end is noticed about a tenth of a second after the last gap.
        if (remainingGapCount <= 0) {
            rt::Log::Info("拼图事件完成：所有缺口已消失");
            co_return;
        }
        co_await rt::WaitSeconds(0.1f);
    }
}

// Call once for each gap that disappears. Calls outside a puzzle event or at zero are ignored, so
// the count never drops below zero here: three gaps need three calls, and a fourth changes
// nothing.
void EventManager::OnGapDestroyed() {
    if (activeType != GameEventType::Puzzle || remainingGapCount <= 0)
        return;
    remainingGapCount -= 1;
    rt::Log::Info("缺口消失，剩余缺口数量: {0}", remainingGapCount);
}

// Turns nearby fish away from the player during the blind box event, ten times a second rather
// than each frame, since every pass walks through all fish of the scene.
rt::Routine EventManager::FishEscapeRoutine() {
    rt::Log::Info("鱼逃跑逻辑协程启动");
    for (;;) {
        if (activeType != GameEventType::FishBlindBox) {
            rt::Log::Info("鱼逃跑逻辑协程结束");
            co_return;
        }
        if (PlayerController* player = playerController.get()) {
            rt::Vec3 p = player->transform().position();
            int L = player->GetLevel();
            // The reach grows with the player's level: 4 units at level 1, 10 at level 3.
            float range = 3.0f * static_cast<float>(L) + 1.0f;
            for (Fish* fish : rt::FindAll<Fish>()) {
                // Fish of a higher level than the player do not flee and keep their course.
                if (fish->GetLevel() > L)
                    continue;
                rt::Vec3 f = fish->transform().position();
                float d = rt::Vec3::Distance(f, p);
                if (d > range)
                    continue;
                float dx = f.x - p.x;
                rt::Log::Info("检测到鱼: 距离={0:F1}, 检测范围={1:F1}, X差={2:F1}", d, range, dx);
                bool turned = false, toRight = false;
                // Only fish heading towards the player turn. With the player at x = 2 and a fish
                // at x = 5 swimming left, dx is 3 and the fish turns right; one already swimming
                // right is left alone. A dx of exactly zero counts as left of the player.
                if (dx > 0 && !fish->moveRight) {
                    fish->SetDirection(true);
                    turned = toRight = true;
                } else if (dx <= 0 && fish->moveRight) {
                    fish->SetDirection(false);
                    turned = true;
                }
                if (!turned)
                    continue;
                auto* d2 = fishDisguiseManager.get();
                // A disguised fish that has turned needs its disguise brought in line with the new
                // direction.
                if (d2 && d2->IsFishDisguised(*fish))
                    d2->SyncDisguiseFlip(*fish);
                if (toRight)
                    rt::Log::Info("鱼在玩家右边向左游，改为向右游 (距离: {0:F1})", d);
                else
                    rt::Log::Info("鱼在玩家左边向右游，改为向左游 (距离: {0:F1})", d);
            }
        }
        co_await rt::WaitSeconds(0.1f);
    }
}

// Affects the count and its display only; a running event goes on.
void EventManager::ResetEventCount() {
    triggeredEventCount = 0;
    rt::Log::Info("EventManager: 事件计数已重置");
    if (UIManager* ui = UIManager::Instance())
        ui->UpdateEventCountDisplay();
}

void EventManager::SetEventCount(int count) {
    // Negative counts are stored as zero, so -3 gives 0.
    triggeredEventCount = std::max(count, 0);
    rt::Log::Info("EventManager: 事件计数已设置为 {0}", triggeredEventCount);
    if (UIManager* ui = UIManager::Instance())
        ui->UpdateEventCountDisplay();
}

// Starts events from the number keys, in test mode only.
void EventManager::EveryFrame() {
    if (!TestMode)
        return;
    struct DebugKey {
        rt::Key key;
        GameEventType type;
    };
    static constexpr DebugKey keys[] = {
        {rt::Key::Alpha1, GameEventType::EatMechanicInverted},
        {rt::Key::Alpha2, GameEventType::BullyFishEvent},
        {rt::Key::Alpha3, GameEventType::FishBlindBox},
        {rt::Key::Alpha4, GameEventType::Puzzle},
        {rt::Key::Alpha5, GameEventType::FishAcceleration},
        {rt::Key::Alpha6, GameEventType::InvertMovement},
        {rt::Key::Alpha7, GameEventType::Mirror},
        {rt::Key::Alpha8, GameEventType::Stutter},
        // Ours, so that every event can be started and seen: the two that no schedule lists.
        {rt::Key::Alpha9, GameEventType::MaterialLoss},
        {rt::Key::Alpha0, GameEventType::SpeedBoost},
    };
    for (const auto& k : keys) {
        // The first match in table order wins and ends the search, so two keys pressed in the same
        // frame start one event.
        if (rt::Input::GetKeyDown(k.key)) {
            // No event starts under the game-over panel: the lost game stays lost.
            if (GameManager* gm = rt::FindFirst<GameManager>(); gm && gm->IsGameOver())
                return;
            TriggerEvent(k.type, GetEventDisplayName(k.type), GetEventDuration(k.type));
            return;
        }
    }
}

// ---- display -----------------------------------------------------------------

void EventManager::ShowUI(const std::string& name, float seconds) {
    if (auto* label = eventNameText.get()) {
        label->object().SetActive(true);
        label->SetText(name);
    }
    if (auto* label = eventTimerText.get())
        label->object().SetActive(true);
    if (auto* image = eventImage.get()) {
        image->object().SetActive(true);
        // A pop still running from the previous event would set the scale of the same image in
        // turn with the new one.
        if (imagePopRoutine)
            StopRoutine(imagePopRoutine);
        imagePopRoutine =
            StartRoutine(AnimateEventImagePop(image->GetComponent<rt::RectTransform>(), 0.6f, 0.1f, 0.6f));
    }
    if (auto* bar = TimeBar.get())
        bar->SetActive(true);
    ShowTimeBars(seconds);
    // Needs activeType to be the new event already, as the bars take the duration from it;
    // EventRoutine sets it before calling ShowUI.
    UpdateTimerUI(seconds);
}

void EventManager::HideUI() {
    if (auto* label = eventNameText.get())
        label->object().SetActive(false);
    if (auto* label = eventTimerText.get())
        label->object().SetActive(false);
    if (imagePopRoutine) {
        StopRoutine(imagePopRoutine);
        imagePopRoutine = {};
    }
    if (auto* image = eventImage.get()) {
        // A pop stopped halfway leaves the image at some in-between scale, so the scale goes back
        // to 1 before it is hidden.
        if (auto* rect = image->GetComponent<rt::RectTransform>())
            rect->SetLocalScale({1, 1, 1});
        image->object().SetActive(false);
    }
    if (auto* bar = TimeBar.get())
        bar->SetActive(false);
    HideTimeBars();
}

// Takes a Ref rather than a plain pointer because the image can be destroyed during a wait; it is
// looked up again after each one.
rt::Routine EventManager::AnimateEventImagePop(rt::Ref<rt::RectTransform> target, float durationSeconds,
                                               float fromScale, float toScale) {
    if (!target)
        co_return;
    float elapsed = 0;
    rt::Vec3 start{fromScale, fromScale, fromScale}, end{toScale, toScale, toScale};
    target->SetLocalScale(start);
    while (elapsed < durationSeconds) {
        elapsed += rt::Time::deltaTime();
        float t = std::clamp(elapsed / durationSeconds, 0.0f, 1.0f);
        // Eases in and out: t = 0.25 gives about 0.156, so a pop from 0.1 to 0.6 stands at about
        // 0.18 there and at 0.35 halfway.
        float e = 3 * t * t - 2 * t * t * t;
        if (auto* rect = target.get())
            rect->SetLocalScale(start + (end - start) * e);
        co_await rt::NextFrame();
    }
    // Sets the exact final scale, also when the duration is zero and the loop never ran.
    if (auto* rect = target.get())
        rect->SetLocalScale(end);
    // The pop is over, so ShowUI and HideUI must find no handle to stop.
    imagePopRoutine = {};
}

void EventManager::UpdateTimerUI(float seconds) {
    if (auto* label = eventTimerText.get())
        label->SetText(rt::FixedDecimals(seconds, 1));
    UpdateTimeBars(seconds);
}

// Changes the label alone: the bars keep their last value while "Ready..." or the infinity sign is
// shown.
void EventManager::UpdateTimerUI(const std::string& text) {
    if (auto* label = eventTimerText.get())
        label->SetText(text);
}

void EventManager::ShowTimeBars(float) {
    for (auto* bar : {eventTimeBar1.get(), eventTimeBar2.get()})
        if (bar) {
            bar->object().SetActive(true);
            bar->SetValue(1);
        }
}

void EventManager::UpdateTimeBars(float remainingTime) {
    float fraction = 0;
    if (activeType != GameEventType::None) {
        // The fraction is measured against the duration set for the type, not against the one
        // passed with the event: 5 seconds left of 20 give 0.25. A type without a time limit keeps
        // full bars, and a duration of zero leaves them empty.
        float D = GetEventDuration(activeType);
        if (D > 0)
            fraction = std::clamp(remainingTime / D, 0.0f, 1.0f);
        else if (D < 0)
            fraction = 1;
    }
    if (auto* bar = eventTimeBar1.get())
        bar->SetValue(fraction);
    else
        rt::Log::Warning("eventTimeBar1 为 null");
    if (auto* bar = eventTimeBar2.get())
        bar->SetValue(fraction);
    else
        rt::Log::Warning("eventTimeBar2 为 null");
}

void EventManager::HideTimeBars() {
    for (auto* bar : {eventTimeBar1.get(), eventTimeBar2.get()})
        if (bar)
            bar->object().SetActive(false);
}

// Switches the object that TimeBar refers to and leaves the values of the two sliders as they are.
void EventManager::SetTimeBarActive(bool active) {
    if (auto* bar = TimeBar.get()) {
        bar->SetActive(active);
        rt::Log::Info(std::string("EventManager: TimeBar ") + (active ? "显示" : "隐藏"));
    }
}

} // namespace game
