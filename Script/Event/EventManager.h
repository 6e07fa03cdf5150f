#pragma once
// Runs one timed, rule-changing event at a time: a 1.5 s "Ready..." phase, the
// effect (the EventCatalog's effect for the type, which acts through the component
// that owns it), the countdown, the clean-up.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Input/Key.h"
#include "Script/Event/GameEvent.h"
#include "Script/Shared/EventState.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace rt {
class AudioClip;
class AudioSource;
class TextLabel;
class Image;
class Slider;
class RectTransform;
} // namespace rt

namespace game {

// Forward declarations are enough because the class only keeps handles to these types. A source
// file that calls through one of the handles has to include that type's own header.
class PlayerController;
class PlayerShoot;
class FishDisguiseManager;
class PuzzleManager;
class MirrorObjectManager;
class MaterialLossManager;
class StutterManager;
class BullyFish;

class EventManager final : public EventState {
public:
    using IndexedBases = std::tuple<EventState>; // activeType, eventImage and the fish boost are its
    bool TestMode = false;
    float fishBlindBoxDuration = 10;
    float materialLossDuration = 20;
    float mirrorDuration = 20;
    float bullyFishEventDuration = 20;
    float fishAccelerationDuration = 20;
    float invertMovementDuration = 30;
    float stutterDuration = 15;
    float eatMechanicInvertedDuration = 20;
    float speedBoostDuration = 20;
    std::shared_ptr<rt::AudioClip> eventTriggerSound;
    float eventSoundVolume = 0.6f;
    rt::Ref<rt::TextLabel> eventNameText, eventTimerText;
    rt::Ref<rt::Slider> eventTimeBar1, eventTimeBar2;
    rt::Ref<rt::SceneObject> TimeBar;
    rt::Ref<PlayerController> playerController;
    rt::TemplateRef bullyFishPrefab;
    rt::Ref<FishDisguiseManager> fishDisguiseManager;
    rt::Ref<PuzzleManager> puzzleManager;
    rt::Ref<PlayerShoot> playerShoot;
    rt::Ref<MirrorObjectManager> mirrorObjectManager;
    rt::Ref<MaterialLossManager> materialLossManager;
    rt::Ref<StutterManager> stutterManager;
    // The bully fish this manager spawned and still controls.
    rt::Ref<BullyFish> currentBullyFish;

    static constexpr float kReadySeconds = 1.5f;

    int TriggeredEventCount() const { return triggeredEventCount; }
    int GetEventCount() const { return triggeredEventCount; }
    float GetEventDuration(GameEventType type) const;
    static std::string GetEventDisplayName(GameEventType type);
    float timeRemaining() const { return timeLeft; }

    void TriggerEvent(GameEventType type, const std::string& displayName, float durationSeconds);
    void TriggerEvent(const GameEvent& ev);
    void OnGapDestroyed() override;
    void ResetEventCount();
    void SetEventCount(int count);

    // The display.
    void ShowUI(const std::string& name, float seconds);
    void HideUI();
    void UpdateTimerUI(float seconds);
    void UpdateTimerUI(const std::string& text);
    void ShowTimeBars(float totalDuration);
    void UpdateTimeBars(float remainingTime);
    void HideTimeBars();
    void SetTimeBarActive(bool active);

    // The keys that start events at once while TestMode is on, in the order they are tested.
    struct TestKey {
        rt::Key key;
        GameEventType type;
    };
    static std::vector<TestKey> TestKeys();

protected:
    void WhenCreated() override;
    void EveryFrame() override;

private:
    friend class EventEffect; // the state effects keep between apply and clean-up

    rt::Routine EventRoutine(GameEvent ev);
    rt::Routine PuzzleCompletionWait();
    rt::Routine AnimateEventImagePop(rt::Ref<rt::RectTransform> target, float durationSeconds,
                                     float fromScale, float toScale);
    void ApplyEffect(GameEventType type);
    void CleanUpEffect(GameEventType type);

    rt::RoutineHandle activeRoutine;
    float timeLeft = 0;
    rt::RoutineHandle imagePopRoutine;
    float originalMouseFollowSpeed = 0;
    bool speedBoostApplied = false;
    rt::RoutineHandle completionRoutine; // the puzzle's wait for its gaps
    int remainingGapCount = 0;
    rt::Ref<rt::AudioSource> audioSource;
    int triggeredEventCount = 0;
};

} // namespace game
