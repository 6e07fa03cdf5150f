#pragma once
// The one shared tutorial keeper. It checks every 0.1 s of game time whether a
// configured tutorial should appear (by play time, by satiety, or some time after
// the first start of an event type), shows one panel at a time, fades it in, keeps
// it for its display time or until its close key, fades it out, and remembers in
// the settings store that it was shown. It survives scene loads together with its
// panel, which lives under its object.
#include "Runtime/Core/Component.h"
#include "Script/Shared/GameEventType.h"
#include "Script/Shared/KeptInstance.h"
#include "Script/Tutorial/TutorialCollectionSO.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace rt {
class TextLabel;
class Image;
} // namespace rt

namespace game {

class TutorialManager final : public rt::Component {
public:
    static constexpr const char* kShownKeyPrefix = "TutorialShown_";

    // Tested in order; replaced by the collection's contents when one is set.
    std::optional<TutorialConfigList> tutorialConfigs;
    std::shared_ptr<TutorialCollectionSO> tutorialCollection;
    rt::Ref<rt::SceneObject> tutorialPanel;
    rt::Ref<rt::TextLabel> titleText;
    rt::Ref<rt::TextLabel> descriptionText;
    rt::Ref<rt::Image> tutorialImage;
    rt::Ref<rt::TextLabel> closeHintText;
    // Tips are about play: when set, none is checked or shown outside the game's
    // levels, and one still open when a menu or the level select loads is closed.
    bool levelsOnly = false;

    static TutorialManager* Instance() { return instance_.Existing(); }

    void CloseTutorial();
    void RecordEventTrigger(GameEventType eventType);
    void ResetTutorialHistory();
    void TriggerTutorial(const std::string& tutorialId);
    void SetTutorialConfigs(TutorialConfigList configs);
    bool IsTutorialActive() const { return isTutorialActive; }
    std::shared_ptr<TutorialConfig> GetCurrentTutorial() const { return currentTutorial; }
    void CheckTutorialStatus();

    bool HasTutorialBeenShown(const std::string& tutorialId) const;
    bool IsTriggerConditionMet(const TutorialTriggerCondition& condition) const;
    // -1 while that event has not started in this run.
    float EventFirstTriggerTime(GameEventType eventType) const;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnStart() override;

private:
    bool IsShowingAllowed() const;
    void OnSceneLoaded(const std::string& name);
    void InitializeEventTimes();
    void LoadTutorialConfigs();
    rt::Routine CheckTutorialTriggers();
    void CheckAndTriggerTutorials();
    // The entry if it can be shown; otherwise null, with one warning per entry.
    const TutorialConfig* Usable(std::size_t index);
    void ShowTutorial(const std::shared_ptr<TutorialConfig>& config);
    void ShowTutorialUI();
    void HideTutorialUI();
    rt::Routine RunTutorial(std::shared_ptr<TutorialConfig> config);
    rt::RoutineHandle StartFade(rt::Routine fade);
    rt::Routine FadeInTutorial(float duration);
    rt::Routine FadeOutTutorial(float duration);
    void MarkTutorialAsShown(const std::string& tutorialId);

    std::map<GameEventType, float> eventFirstTriggerTimes; // by type, whatever types the catalog holds
    float gameStartTime = 0;
    bool inLevel = true; // the last scene loaded is a game scene
    bool isTutorialActive = false;
    std::shared_ptr<TutorialConfig> currentTutorial;
    rt::RoutineHandle tutorialCoroutine;
    // The running fade: a new fade stops it, so an old fade-out that runs on after
    // a close cannot hide the next panel.
    rt::RoutineHandle fadeRoutine;
    std::set<std::pair<std::size_t, const void*>> warnedEntries;
    static inline KeptInstance<TutorialManager> instance_;
};

} // namespace game
