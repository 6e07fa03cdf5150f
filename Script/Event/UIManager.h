/*
 * Keeps the display's state and the event schedule in one component, reached through the instance
 * that the Hud base holds. Code that knows only Hud can refresh level, progress and lives and read
 * satiety and the clock through the overrides; the schedule calls need the concrete type. Two
 * event lists start out equal but are edited through separate set, add and remove calls. The
 * inline getters compute nothing beyond a comparison: they return what was last stored.
 */
#pragma once
// The persistent heads-up display: score, level, progress, lives, the satiety
// gauge, the level clock and the event count; and the schedule that picks the
// next event when the gauge is full.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"
#include "Script/Shared/GameEventType.h"
#include "Script/Shared/Hud.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace rt {
// Forward declarations are enough here because the classes appear only inside rt::Ref or as
// template arguments; a source file that uses their members has to include the full headers.
class TextLabel;
class Slider;
} // namespace rt

namespace game {

class Scoreboard;
class PlayerController;
class EventManager;

class UIManager final : public Hud {
public:
    using IndexedBases = std::tuple<Hud>;
    // The event schedule.
    std::vector<GameEventType> sequentialEvents = {
        GameEventType::BullyFishEvent,     GameEventType::FishBlindBox,
        GameEventType::MaterialLoss,       GameEventType::Mirror,
        GameEventType::FishAcceleration,   GameEventType::InvertMovement,
        GameEventType::EatMechanicInverted};
    // A copy, not an alias: later changes to sequentialEvents do not reach this list by
    // themselves. Members are initialised in declaration order, so this one must stay below
    // sequentialEvents or it would copy a list not yet built.
    std::vector<GameEventType> availableEvents = sequentialEvents;
    int currentSequentialIndex = 0;
    bool sequentialEventsCompleted = false;
    // None is in neither default list, so before a first event is stored here no default entry
    // compares equal to it.
    GameEventType lastRandomEvent = GameEventType::None;

    // The display.
    rt::Ref<rt::Slider> satietySlider;
    rt::Ref<rt::TextLabel> satietyText;
    float currentSatiety = 0;
    float maxSatiety = 100;
    // With the defaults, 20 portions of 5 add up to the 100 at which IsFull turns true.
    float satietyPerFish = 5;
    rt::Ref<rt::TextLabel> scoreText, levelText, scoreText2, levelText2, eventCountText, eventCountText2,
        gameTimeText;
    rt::Ref<rt::SceneObject> scorePanel;
    rt::Ref<rt::SceneObject> livesContainer;
    rt::TemplateRef lifePrefab, hollowLifePrefab;
    int maxLivesDisplay = 3;
    rt::Ref<rt::Slider> progressSlider;

    // The cast is unchecked, so it holds only while the registered Hud really is a UIManager; a
    // null instance stays null, and callers have to test for it.
    static UIManager* Instance() { return static_cast<UIManager*>(Hud::Instance()); }

    void UpdateScoreDisplay();
    void UpdateLevelDisplay() override;
    void UpdateProgressDisplay() override;
    void UpdateGameTimeDisplay();
    void UpdateEventCountDisplay();
    void UpdateLivesDisplay() override;
    void InitializeLivesDisplay();
    void RecordEventTrigger();
    void ResetEventCount();
    void ResetGameTime();
    void ForceRefreshAllUI();
    void SetScorePanelVisible(bool visible);
    void ShowGameUI();
    void SetHollowLifePrefab(rt::TemplateRef tmpl);
    void SetMaxLivesDisplay(int maxLives);

    void IncreaseSatiety();
    void IncreaseSatietyWithFloatingText(int amount, rt::Vec3 worldPosition);
    void UpdateSatietyDisplay();
    void InitializeSatietyDisplay();
    void ResetSatiety();
    float GetCurrentSatiety() const override { return currentSatiety; }
    float GetMaxSatiety() const { return maxSatiety; }
    // Uses >= so that overshooting still counts as full: 98 plus a portion of 5 gives 103, which
    // an equality test would miss.
    bool IsFull() const { return currentSatiety >= maxSatiety; }
    int triggeredCount() const { return triggeredEventCount; }
    float gameClock() const override { return currentGameTime; }

    // The schedule.
    void ConfigureEventsForScene(const std::string& sceneName);
    void TriggerRandomEvent();
    GameEventType GetRandomEvent();
    void SetAvailableEvents(const std::vector<GameEventType>& events);
    void AddAvailableEvent(GameEventType eventType);
    void RemoveAvailableEvent(GameEventType eventType);
    // Returns a reference to the live list, so a caller that edits the events while looping over
    // it can invalidate its own iterators; copy it first.
    const std::vector<GameEventType>& GetAvailableEvents() const { return availableEvents; }
    void SetSequentialEvents(const std::vector<GameEventType>& events);
    void AddSequentialEvent(GameEventType eventType);
    void RemoveSequentialEvent(GameEventType eventType);
    const std::vector<GameEventType>& GetSequentialEvents() const { return sequentialEvents; }
    std::pair<int, int> GetSequentialEventProgress() const;
    bool IsSequentialEventsCompleted() const { return sequentialEventsCompleted; }
    void ResetSequentialEvents();
    void ForceCompleteSequentialEvents();
    void ResetLastRandomEvent();
    GameEventType GetLastRandomEvent() const { return lastRandomEvent; }

    // The shared SceneTypeManager decides when one exists; else a name with "-" is a game scene.
    static bool IsGameSceneName(const std::string& name);
    static std::string TimeText(float seconds);
    static std::pair<int, int> ClockOf(float seconds); // the minutes and seconds TimeText shows

protected:
    void WhenCreated() override;
    void OnStart() override;
    void EveryFrame() override;
    void WhenDestroyed() override;

private:
    void OnSceneLoaded(const std::string& name);
    void RefreshReferences();
    void HideGameUI();
    rt::Routine OneFrameRefresh();
    rt::Routine DelayedLives();
    rt::SceneObject* FindByName(const std::string& name, bool exact) const;
    // Only declared here, so it can be used just where its definition is visible or the needed
    // instantiation exists.
    template <class T>
    void FindLabelOrSlider(rt::Ref<T>& field, const std::string& name, const char* log, bool exact = true);
    void SetSatietyToZeroAfterTrigger();

    rt::Ref<Scoreboard> scoreManager;
    rt::Ref<PlayerController> playerController;
    rt::Ref<EventManager> eventManager;
    int triggeredEventCount = 0;
    float gameStartTime = 0;
    // The clock's text changes once a second: the minutes and seconds last shown,
    // so a frame that shows the same ones formats nothing.
    std::pair<int, int> shownClock{-1, -1};
    // Belongs to shownClock and has to change together with it. That pair starts at -1, -1, which
    // no clock reading of zero or more seconds gives, so the first comparison cannot match and the
    // text gets built.
    std::string shownTimeText;
    float currentGameTime = 0;
};

} // namespace game
