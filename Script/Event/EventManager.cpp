/*
 * Carries an event from trigger to clean-up as a routine spread over many frames. TriggerEvent
 * stops and cleans up whatever is running, counts and announces the new event, then starts
 * EventRoutine, which shows the display, waits out the ready phase, applies the catalogue effect
 * and either counts down or waits for the puzzle's gaps. activeType is shared by the routine, the
 * bars and the gap counting, so it is set before the display is shown and cleared after clean-up.
 * Effects keep their saved values here through the EventEffect accessors.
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
#include "Script/Player/PlayerController.h"
#include "Script/Player/PlayerShoot.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/Shared/EventCatalog.h"
#include "Script/Shared/Referee.h"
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
    // References already set are kept; the scene is searched only to fill the empty ones.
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

// A negative result, such as the puzzle's -1, means no time limit. A type without a catalogue
// entry gets the default.
float EventManager::GetEventDuration(GameEventType type) const {
    const EventEffect* effect = EventCatalog::Instance().Find(type);
    return effect ? effect->Duration(*this) : EventEffect::kDefaultSeconds;
}

std::string EventManager::GetEventDisplayName(GameEventType type) {
    const EventEffect* effect = EventCatalog::Instance().Find(type);
    return effect ? effect->look.displayName : "未知事件";
}

void EventManager::TriggerEvent(GameEventType type, const std::string& displayName, float durationSeconds) {
    TriggerEvent(GameEvent{static_cast<int>(type), displayName, durationSeconds, type});
}

void EventManager::TriggerEvent(const GameEvent& ev) {
    // A new event replaces the running one. The old routine is stopped before its effect is
    // undone, so it cannot resume and run the clean-up a second time.
    if (activeRoutine) {
        StopRoutine(activeRoutine);
        activeRoutine = {};
        // The stopped routine's puzzle wait would otherwise go on polling and report
        // a puzzle done that is no longer running.
        if (completionRoutine) {
            StopRoutine(completionRoutine);
            completionRoutine = {};
        }
        // Runs even when the old event was still in its ready phase, so each effect's CleanUp must
        // cope with an Apply that never ran.
        CleanUpEffect(activeType);
    }
    triggeredEventCount += 1;
    rt::Log::Info("EventManager: 事件触发 - 类型: {0}, 总触发次数: {1}", ev.type, triggeredEventCount);
    if (UIManager* ui = UIManager::Instance())
        ui->RecordEventTrigger();
    if (TutorialManager* tutorials = TutorialManager::Instance())
        tutorials->RecordEventTrigger(ev.type);
    const EventEffect* effect = EventCatalog::Instance().Find(ev.type);
    // The effect's own sound wins; the shared trigger sound is the fallback.
    const auto& sound = effect && effect->look.sound ? effect->look.sound : eventTriggerSound;
    if (sound && audioSource)
        audioSource->PlayOneShot(sound, eventSoundVolume);
    activeRoutine = StartRoutine(EventRoutine(ev));
}

rt::Routine EventManager::EventRoutine(GameEvent ev) {
    activeType = ev.type;
    timeLeft = ev.durationSeconds;
    // activeType must already be set: ShowUI fills the bars through UpdateTimeBars, which looks up
    // the duration by that type and empties the bars for None.
    ShowUI(ev.displayName, ev.durationSeconds);
    float warning = kReadySeconds;
    while (warning > 0) {
        warning -= rt::Time::deltaTime();
        // Ready time is not taken from timeLeft, and the text overload leaves the bars alone, so
        // they stand still until the countdown begins.
        UpdateTimerUI(std::string("Ready..."));
        co_await rt::NextFrame();
    }
    ApplyEffect(activeType);
    // Negative time has no countdown; the event ends when the wait returns. ApplyEffect has to
    // come first, since that is where the puzzle's gap count is stored.
    if (timeLeft < 0) {
        UpdateTimerUI(std::string("∞"));
        completionRoutine = StartRoutine(PuzzleCompletionWait());
        co_await completionRoutine;
        completionRoutine = {};
    } else {
        while (timeLeft > 0) {
            timeLeft -= rt::Time::deltaTime();
            // The last step can take timeLeft below zero, for example 0.010 minus a 0.016 s frame,
            // so the display is held at 0.0.
            UpdateTimerUI(std::max(timeLeft, 0.0f));
            co_await rt::NextFrame();
        }
    }
    CleanUpEffect(activeType);
    HideUI();
    // With the handle cleared, the next TriggerEvent finds nothing to stop and does not clean up
    // this effect again.
    activeRoutine = {};
    activeType = GameEventType::None;
}

void EventManager::ApplyEffect(GameEventType type) {
    if (const EventEffect* effect = EventCatalog::Instance().Find(type))
        effect->Apply(*this);
}

void EventManager::CleanUpEffect(GameEventType type) {
    if (const EventEffect* effect = EventCatalog::Instance().Find(type))
        effect->CleanUp(*this);
}

// Friendship is not inherited, so the concrete effects reach the manager's private state through
// these accessors. They return references, which lets Apply store a value and CleanUp read it
// back.
float& EventEffect::OriginalMouseFollowSpeed(EventManager& events) { return events.originalMouseFollowSpeed; }

bool& EventEffect::SpeedBoostApplied(EventManager& events) { return events.speedBoostApplied; }

int& EventEffect::RemainingGapCount(EventManager& events) { return events.remainingGapCount; }

rt::Routine EventManager::PuzzleCompletionWait() {
    // Another type given a negative duration does not wait here and ends straight after its Apply.
    if (activeType != GameEventType::Puzzle)
        co_return;
    for (;;) {
        // Tested before the first wait, so a puzzle that built no gaps ends at once. Otherwise
        // OnGapDestroyed lowers the count, and the end is noticed at the next poll.
        if (remainingGapCount <= 0) {
            rt::Log::Info("拼图事件完成：所有缺口已消失");
            co_return;
        }
        co_await rt::WaitSeconds(0.1f);
    }
}

void EventManager::OnGapDestroyed() {
    // Gaps that vanish outside a puzzle event, or once the count has reached zero, are ignored, so
    // this never takes the count below zero.
    if (activeType != GameEventType::Puzzle || remainingGapCount <= 0)
        return;
    remainingGapCount -= 1;
    rt::Log::Info("缺口消失，剩余缺口数量: {0}", remainingGapCount);
}

void EventManager::ResetEventCount() {
    triggeredEventCount = 0;
    rt::Log::Info("EventManager: 事件计数已重置");
    if (UIManager* ui = UIManager::Instance())
        ui->UpdateEventCountDisplay();
}

void EventManager::SetEventCount(int count) {
    triggeredEventCount = std::max(count, 0);
    rt::Log::Info("EventManager: 事件计数已设置为 {0}", triggeredEventCount);
    if (UIManager* ui = UIManager::Instance())
        ui->UpdateEventCountDisplay();
}

void EventManager::EveryFrame() {
    if (!TestMode)
        return;
    // The first pressed key in sorted order wins, and the return after it keeps two keys pressed
    // together from starting two events.
    for (const TestKey& k : TestKeys()) {
        if (rt::Input::GetKeyDown(k.key)) {
            // No event starts under the game-over panel: the lost game stays lost.
            if (Referee* gm = rt::FindFirst<Referee>(); gm && gm->IsGameOver())
                return;
            TriggerEvent(k.type, GetEventDisplayName(k.type), GetEventDuration(k.type));
            return;
        }
    }
}

std::vector<EventManager::TestKey> EventManager::TestKeys() {
    // The digits in the order of the keyboard's row (1 ... 9, then 0), then any other key.
    auto rank = [](rt::Key key) {
        // Alpha1 gives 1, while Alpha0 gives 0 and is ranked 10 to follow 9. Other keys get 11
        // plus their own code, which keeps them behind the digits.
        const int digit = static_cast<int>(key) - static_cast<int>(rt::Key::Alpha0);
        if (digit >= 1 && digit <= 9)
            return digit;
        return digit == 0 ? 10 : 11 + static_cast<int>(key);
    };
    std::vector<TestKey> keys;
    for (const auto& [type, effect] : EventCatalog::Instance().effects())
        if (effect->look.testKey != rt::Key::None)
            keys.push_back({effect->look.testKey, type});
    // Stable, so effects that share a key keep their catalogue order, and EveryFrame starts the
    // first of them.
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const TestKey& a, const TestKey& b) { return rank(a.key) < rank(b.key); });
    return keys;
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
        // A pop still running from a replaced event would go on writing the same scale as the new
        // one.
        if (imagePopRoutine)
            StopRoutine(imagePopRoutine);
        imagePopRoutine =
            StartRoutine(AnimateEventImagePop(image->GetComponent<rt::RectTransform>(), 0.6f, 0.1f, 0.6f));
    }
    if (auto* bar = TimeBar.get())
        bar->SetActive(true);
    ShowTimeBars(seconds);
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
        // A pop stopped halfway leaves the image at a partial size, so the scale is put back to 1.
        if (auto* rect = image->GetComponent<rt::RectTransform>())
            rect->SetLocalScale({1, 1, 1});
        image->object().SetActive(false);
    }
    if (auto* bar = TimeBar.get())
        bar->SetActive(false);
    HideTimeBars();
}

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
        // Smoothstep: slow at both ends, fastest in the middle. At a quarter of the time e is
        // 0.1875 - 0.03125 = 0.15625, so a pop from 0.1 to 0.6 stands at about 0.18.
        float e = 3 * t * t - 2 * t * t * t;
        // Looked up again after each wait, because the image may be destroyed between frames.
        if (auto* rect = target.get())
            rect->SetLocalScale(start + (end - start) * e);
        co_await rt::NextFrame();
    }
    if (auto* rect = target.get())
        rect->SetLocalScale(end);
    imagePopRoutine = {};
}

void EventManager::UpdateTimerUI(float seconds) {
    if (auto* label = eventTimerText.get())
        label->SetText(rt::FixedDecimals(seconds, 1));
    UpdateTimeBars(seconds);
}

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
        // The full length comes from the type, not from the duration passed to TriggerEvent. With
        // 5 s left of a 20 s type the bars show 0.25; a type with no time limit keeps them full.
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

void EventManager::SetTimeBarActive(bool active) {
    if (auto* bar = TimeBar.get()) {
        bar->SetActive(active);
        rt::Log::Info(std::string("EventManager: TimeBar ") + (active ? "显示" : "隐藏"));
    }
}

} // namespace game
