/*
 * Two routines do the work: a checker that polls the configured tutorials, and a panel routine
 * that fades in, waits, fades out and closes. isTutorialActive joins them: ShowTutorial raises it,
 * CloseTutorial lowers it, and the checker skips its turn while it is up. RecordEventTrigger feeds
 * the checker by storing when an event type first occurred. The settings store holds the
 * shown-once marks, which the panel routine writes and the checker reads.
 */
#include "Script/Tutorial/TutorialManager.h"
#include "Script/Shared/EventCatalog.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/SceneTypeManager.h"
#include "Script/Shared/Hud.h"
#include "Script/Tutorial/CanvasFade.h"

namespace game {

namespace {

// In seconds; a condition that comes true just after one check waits up to this long to be
// noticed.
constexpr float kCheckInterval = 0.1f;

} // namespace

// ---- life cycle ----------------------------------------------------------------

void TutorialManager::WhenCreated() {
    // An instance that cannot claim the shared slot leaves before it connects to scene loads.
    if (!instance_.Claim(*this))
        return;
    rt::SceneManager::Instance().sceneLoaded().Connect(*this,
                                                       [this](const std::string& n) { OnSceneLoaded(n); });
}

// The connected lambda captures a bare this, so the connection must not outlive the object.
void TutorialManager::WhenDestroyed() { rt::SceneManager::Instance().sceneLoaded().DisconnectAll(*this); }

bool TutorialManager::IsShowingAllowed() const { return !levelsOnly || inLevel; }

void TutorialManager::OnSceneLoaded(const std::string& name) {
    const SceneTypeManager* types = SceneTypeManager::Instance();
    // With no SceneTypeManager the name decides: a scene called "1-2" counts as a level because of
    // its hyphen, one called "Menu" does not.
    inLevel = types ? types->IsGameScene(name) : name.find('-') != std::string::npos;
    if (!IsShowingAllowed())
        CloseTutorial();
}

// The checker starts last, so its first pass finds the panel hidden, the clock origin set and the
// list loaded. Clearing the event times here also means that events recorded before this point do
// not count.
void TutorialManager::OnStart() {
    gameStartTime = rt::Time::time();
    InitializeEventTimes();
    HideTutorialUI();
    LoadTutorialConfigs();
    StartRoutine(CheckTutorialTriggers());
}

void TutorialManager::InitializeEventTimes() { eventFirstTriggerTimes.clear(); }

void TutorialManager::LoadTutorialConfigs() {
    // A collection wins over any list assigned before the start. Without either there is only a
    // warning, and the checker still runs, so a list handed to SetTutorialConfigs later is picked
    // up.
    if (tutorialCollection) {
        tutorialConfigs = tutorialCollection->ToTutorialConfigs();
        warnedEntries.clear();
        rt::Log::Info("TutorialManager: 从教程集合加载了 {0} 个教程配置", tutorialConfigs->size());
    } else if (!tutorialConfigs || tutorialConfigs->empty()) {
        rt::Log::Warning("TutorialManager: 没有设置教程配置，请设置tutorialConfigs或tutorialCollection");
    }
}

void TutorialManager::SetTutorialConfigs(TutorialConfigList configs) {
    tutorialConfigs = std::move(configs);
    // The warning keys hold positions and addresses from the old list; a new record could reuse
    // both and its warning would then be swallowed.
    warnedEntries.clear();
    rt::Log::Info("设置了 {0} 个教程配置", tutorialConfigs->size());
}

// ---- triggers -------------------------------------------------------------------

rt::Routine TutorialManager::CheckTutorialTriggers() {
    // The loop idles instead of ending while a panel is open or showing is not allowed, so
    // checking resumes without anyone restarting it.
    while (true) {
        if (!isTutorialActive && IsShowingAllowed())
            CheckAndTriggerTutorials();
        co_await rt::WaitSeconds(kCheckInterval);
    }
}

// The caller must have checked that the list exists and that the index is inside it. The returned
// pointer is borrowed from the list and is good only while the list keeps that entry.
const TutorialConfig* TutorialManager::Usable(std::size_t index) {
    const TutorialConfig* config = (*tutorialConfigs)[index].get();
    if (config && config->triggerCondition && config->content)
        return config;
    // A stored collection with an empty slot gives an empty entry; neither can be
    // shown, and saying so on every check would bury the log.
    if (warnedEntries.insert({index, config}).second) {
        if (!config)
            rt::Log::Warning("TutorialManager: 第 {0} 个教程配置为空，已跳过", index + 1);
        else
            rt::Log::Warning("TutorialManager: 教程 " + config->tutorialName + " 缺少触发条件或内容，已跳过");
    }
    return nullptr;
}

void TutorialManager::CheckAndTriggerTutorials() {
    if (!tutorialConfigs) {
        rt::Log::Warning("TutorialManager: tutorialConfigs为null");
        return;
    }
    for (std::size_t i = 0; i < tutorialConfigs->size(); ++i) {
        const TutorialConfig* config = Usable(i);
        if (!config)
            continue;
        if (!config->isEnabled) {
            rt::Log::Info("TutorialManager: 教程 " + config->tutorialName + " 未启用");
            continue;
        }
        // The store is consulted only for shown-once tutorials, and one already shown is dropped
        // before its condition is evaluated.
        if ((!config->showOnlyOnce || !HasTutorialBeenShown(config->tutorialId)) &&
            IsTriggerConditionMet(*config->triggerCondition)) {
            rt::Log::Info("TutorialManager: 触发条件满足，显示教程 " + config->tutorialName);
            ShowTutorial((*tutorialConfigs)[i]);
            // At most one tutorial starts per pass. When two are due, the earlier in the list
            // appears and the other is looked at again after it closes.
            return;
        }
    }
}

bool TutorialManager::HasTutorialBeenShown(const std::string& tutorialId) const {
    return rt::SettingsStore::Instance().GetInt(kShownKeyPrefix + tutorialId, 0) == 1;
}

bool TutorialManager::IsTriggerConditionMet(const TutorialTriggerCondition& condition) const {
    const float now = rt::Time::time();
    switch (condition.triggerType) {
    case TutorialTriggerType::TimeBased:
        // With a start at 3 and a triggerTime of 10, this holds from 13 onwards.
        return now - gameStartTime >= condition.triggerTime;
    case TutorialTriggerType::SatietyBased: {
        const Hud* hud = Hud::Instance();
        // While there is no HUD the condition simply counts as not met.
        return hud && hud->GetCurrentSatiety() >= condition.triggerSatiety;
    }
    case TutorialTriggerType::EventTimeBased: {
        const float first = EventFirstTriggerTime(condition.triggerEventType);
        // The sign test matters because -1 stands for an event not seen yet: at time 4 with a
        // duration of 5, 4 - (-1) would already reach 5.
        return first >= 0 && now - first >= condition.triggerEventDuration;
    }
    }
    // Reached when the stored type is none of the three cases; such a tutorial does not trigger by
    // itself.
    return false;
}

float TutorialManager::EventFirstTriggerTime(GameEventType eventType) const {
    auto it = eventFirstTriggerTimes.find(eventType);
    return it == eventFirstTriggerTimes.end() ? -1 : it->second;
}

// Later occurrences leave the stored time alone, so the delay runs from the first one: events at
// 20 and 24 with a duration of 5 are due at 25, not 29.
void TutorialManager::RecordEventTrigger(GameEventType eventType) {
    // A value that names no event is ignored.
    if (!EventCatalog::Instance().Knows(eventType) || eventFirstTriggerTimes.count(eventType))
        return;
    const float now = rt::Time::time();
    eventFirstTriggerTimes[eventType] = now;
    rt::Log::Info("事件 {0} 首次触发时间: {1}", eventType, now);
}

// Shows a tutorial by its id whatever its condition or its shown-once mark says; ShowTutorial
// still ignores the request while another panel is up.
void TutorialManager::TriggerTutorial(const std::string& tutorialId) {
    if (!tutorialConfigs)
        return;
    for (std::size_t i = 0; i < tutorialConfigs->size(); ++i) {
        const TutorialConfig* config = (*tutorialConfigs)[i].get();
        // A disabled entry does not end the search, so an enabled one with the same id further
        // down is found. The first enabled match does end it, even if it turns out not to be
        // usable.
        if (!config || config->tutorialId != tutorialId || !config->isEnabled)
            continue;
        if (Usable(i))
            ShowTutorial((*tutorialConfigs)[i]);
        return;
    }
}

void TutorialManager::ResetTutorialHistory() {
    if (!tutorialConfigs)
        return;
    auto& settings = rt::SettingsStore::Instance();
    // Only ids in the present list are cleared; marks left by tutorials no longer listed stay in
    // the store. Event times are not touched either.
    for (const auto& config : *tutorialConfigs)
        if (config)
            settings.DeleteKey(kShownKeyPrefix + config->tutorialId);
    settings.Save();
    rt::Log::Info("教程历史记录已重置");
}

// ---- the panel ------------------------------------------------------------------

void TutorialManager::ShowTutorial(const std::shared_ptr<TutorialConfig>& config) {
    if (isTutorialActive)
        return;
    // Leaving before the active flag is raised keeps the checker running, so the tutorial can
    // still appear once a panel is set.
    if (!tutorialPanel) {
        rt::Log::Error("TutorialManager: tutorialPanel未设置，无法显示教程 " + config->tutorialName);
        return;
    }
    // Callers pass the entry through Usable first, which is why the config and its content are not
    // tested here.
    const TutorialContent& content = *config->content;
    currentTutorial = config;
    // Raised before the routine starts, because CloseTutorial does nothing while it is down.
    isTutorialActive = true;
    if (auto* title = titleText.get())
        title->text = content.title;
    if (auto* description = descriptionText.get())
        description->text = content.description;
    if (auto* image = tutorialImage.get(); image && content.tutorialImage)
        image->sprite = content.tutorialImage;
    if (auto* hint = closeHintText.get())
        hint->text = content.canManualClose ? rt::Format("按 {0} 键关闭", rt::ToString(content.closeKey))
                                            : "教程将自动关闭";
    ShowTutorialUI();
    tutorialCoroutine = StartRoutine(RunTutorial(config));
    rt::Log::Info("显示教程: " + config->tutorialName);
}

void TutorialManager::ShowTutorialUI() {
    if (auto* panel = tutorialPanel.get())
        panel->SetActive(true);
}

void TutorialManager::HideTutorialUI() {
    if (auto* panel = tutorialPanel.get())
        panel->SetActive(false);
}

// The config is taken by value so that the suspended routine owns a share of it;
// SetTutorialConfigs may replace the list while the panel is up.
rt::Routine TutorialManager::RunTutorial(std::shared_ptr<TutorialConfig> config) {
    const std::shared_ptr<TutorialContent> content = config->content;
    co_await StartFade(FadeInTutorial(content->fadeInDuration));
    // Marked only after the fade-in has finished: a panel closed from outside before then is
    // stopped at the wait above and remains unseen.
    MarkTutorialAsShown(config->tutorialId);
    float displayTime = 0;
    bool manuallyClosed = false;
    // The close key is read only in this loop, so a press during either fade has no effect. At
    // 0.02 s a frame, a displayDuration of 10 lasts about 500 frames.
    while (displayTime < content->displayDuration && !manuallyClosed) {
        if (content->canManualClose && rt::Input::GetKeyDown(content->closeKey)) {
            manuallyClosed = true;
            break;
        }
        displayTime += rt::Time::deltaTime();
        co_await rt::NextFrame();
    }
    // A close by key hides the panel at once. A displayDuration of 0 skips both the loop and this
    // fade, so the panel goes as soon as it has faded in.
    if (content->displayDuration > 0 && !manuallyClosed)
        co_await StartFade(FadeOutTutorial(content->fadeInDuration));
    tutorialCoroutine = {}; // this routine ends here: closing must not stop it
    CloseTutorial();
}

rt::RoutineHandle TutorialManager::StartFade(rt::Routine fade) {
    if (fadeRoutine)
        StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(std::move(fade));
    return fadeRoutine;
}

// Not a coroutine itself: the group is found and its alpha set to 0 during the call, and only the
// routine it returns is spread over frames.
rt::Routine TutorialManager::FadeInTutorial(float duration) {
    rt::Ref<rt::CanvasGroup> group;
    if (rt::SceneObject* panel = tutorialPanel.get()) {
        rt::CanvasGroup* found = panel->GetComponent<rt::CanvasGroup>();
        // The fade-out only looks for a group and does not add one, so it relies on the one made
        // here.
        group = found ? found : &panel->AddComponent<rt::CanvasGroup>();
        group->alpha = 0;
    }
    return CanvasFade::Run(group, 0, 1, group ? duration : 0); // no panel: over at once
}

rt::Routine TutorialManager::FadeOutTutorial(float duration) {
    rt::SceneObject* panel = tutorialPanel.get();
    rt::Ref<rt::CanvasGroup> group(panel ? panel->GetComponent<rt::CanvasGroup>() : nullptr);
    // Starts from the present alpha, not from 1, so the panel does not jump if it is not fully
    // opaque.
    return CanvasFade::Run(group, group ? group->alpha : 0, 0, group ? duration : 0);
}

void TutorialManager::MarkTutorialAsShown(const std::string& tutorialId) {
    auto& settings = rt::SettingsStore::Instance();
    settings.SetInt(kShownKeyPrefix + tutorialId, 1);
    settings.Save();
}

void TutorialManager::CloseTutorial() {
    if (!isTutorialActive)
        return;
    // A call from outside finds the panel routine still waiting and stops it, so it cannot go on
    // to mark or close anything later.
    if (tutorialCoroutine) {
        StopRoutine(tutorialCoroutine);
        tutorialCoroutine = {};
    }
    HideTutorialUI();
    currentTutorial = nullptr;
    isTutorialActive = false;
    rt::Log::Info("教程已关闭");
}

// ---- status ---------------------------------------------------------------------

void TutorialManager::CheckTutorialStatus() {
    const float now = rt::Time::time();
    rt::Log::Info("=== 教程状态检查 ===");
    rt::Log::Info(std::string("TutorialManager实例: ") + (Instance() ? "存在" : "null"));
    rt::Log::Info("教程配置数量: {0}", tutorialConfigs ? tutorialConfigs->size() : 0);
    rt::Log::Info("当前是否有教程激活: {0}", isTutorialActive);
    rt::Log::Info("当前教程: " + (currentTutorial ? currentTutorial->tutorialName : std::string("无")));
    rt::Log::Info("游戏开始时间: {0}", gameStartTime);
    rt::Log::Info("当前时间: {0}", now);
    rt::Log::Info("游戏运行时间: {0}秒", now - gameStartTime);
    if (tutorialConfigs) {
        for (std::size_t i = 0; i < tutorialConfigs->size(); ++i) {
            const TutorialConfig* config = Usable(i);
            if (!config)
                continue;
            const TutorialTriggerCondition& condition = *config->triggerCondition;
            // Entries are numbered from 0 here, while the warning for an empty slot in Usable
            // counts from 1.
            rt::Log::Info("教程 {0}: {1}", i, config->tutorialName);
            rt::Log::Info("  - ID: " + config->tutorialId);
            rt::Log::Info("  - 启用: {0}", config->isEnabled);
            rt::Log::Info("  - 只显示一次: {0}", config->showOnlyOnce);
            rt::Log::Info("  - 已显示过: {0}", HasTutorialBeenShown(config->tutorialId));
            rt::Log::Info("  - 触发条件满足: {0}", IsTriggerConditionMet(condition));
            if (condition.triggerType != TutorialTriggerType::EventTimeBased)
                continue;
            const float first = EventFirstTriggerTime(condition.triggerEventType);
            if (first >= 0) {
                rt::Log::Info("    - 事件 {0} 首次触发时间: {1}", condition.triggerEventType, first);
                rt::Log::Info("    - 距离首次触发已过去: {0:F2}秒", now - first);
                rt::Log::Info("    - 需要等待时间: {0}秒", condition.triggerEventDuration);
            } else {
                rt::Log::Info("    - 事件 {0} 还未触发过", condition.triggerEventType);
            }
        }
    }
    rt::Log::Info("=== 检查完成 ===");
}

} // namespace game
