/*
 * Drives the HUD and picks the next event. Each game scene load takes that scene's event lists,
 * looks up the labels, sliders and icons, and restarts the clock and the count; later refreshes
 * catch what was not there yet. Every frame writes the clock, level and score, while the other
 * displays are drawn when something changes them. Eaten fish raise the satiety, and a full bar
 * asks the EventManager for an event: first the sequence in order, then random picks. If one is
 * already running the bar stays full, and the next fish tries again.
 */
#include "Script/Event/UIManager.h"

#include "Runtime/Core/Format.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Slider.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/SceneEventLists.h"
#include "Script/FloatingText/FloatingTextManager.h"
#include "Script/LevelControl/SceneTypeManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/Shared/Scoreboard.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

const char* Exists(bool present) { return present ? "存在" : "null"; }

// Depth first, the object itself before its children. Inside a canvas hidden parts
// count too (a second score label may sit in a panel that is shown later); the
// scene-wide fallback takes active objects only.
rt::SceneObject* SearchTree(rt::SceneObject& o, const std::string& name, bool exact, bool activeOnly) {
    // A rejected object takes its whole subtree with it: children of an object being destroyed, or
    // of an inactive one when activeOnly is set, are not looked at.
    if (o.IsDestroying() || (activeOnly && !o.activeInHierarchy()))
        return nullptr;
    // The loose test finds the name anywhere inside and minds upper and lower case: "Lives" finds
    // "PlayerLivesRow" but not "lives".
    bool hit = exact ? o.name() == name : o.name().find(name) != std::string::npos;
    if (hit)
        return &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (rt::SceneObject* f = SearchTree(o.child(i), name, exact, activeOnly))
            return f;
    return nullptr;
}

} // namespace

// ---- life cycle ----------------------------------------------------------------

void UIManager::WhenCreated() {
    // An instance whose claim fails does not listen for scene loads, so the lists are not set up
    // and the routines not started twice.
    if (!kept_.Claim(*this))
        return;
    rt::SceneManager::Instance().sceneLoaded().Connect(*this,
                                                       [this](const std::string& n) { OnSceneLoaded(n); });
}

// The handler holds a bare pointer to this object, so it must be disconnected before the object is
// gone.
void UIManager::WhenDestroyed() { rt::SceneManager::Instance().sceneLoaded().DisconnectAll(*this); }

// The scoreboard and player are fetched before RefreshReferences, which draws their values as soon
// as it has found the labels.
void UIManager::OnStart() {
    scoreManager = Scoreboard::Instance();
    playerController = rt::FindFirst<PlayerController>();
    eventManager = rt::FindFirst<EventManager>();
    gameStartTime = rt::Time::time();
    triggeredEventCount = 0;
    RefreshReferences();
}

void UIManager::EveryFrame() {
    // Derived from the start time rather than added up, so setting gameStartTime is enough to
    // restart the clock.
    currentGameTime = rt::Time::time() - gameStartTime;
    UpdateGameTimeDisplay();
    if (playerController)
        UpdateLevelDisplay();
    if (scoreManager)
        UpdateScoreDisplay();
}

// Leaves the decision to the SceneTypeManager if there is one. Otherwise a hyphen decides: "1-2"
// is a game scene, "Menu" is not.
bool UIManager::IsGameSceneName(const std::string& name) {
    if (auto* types = SceneTypeManager::Instance())
        return types->IsGameScene(name);
    return name.find('-') != std::string::npos; // no classifier in this run
}

// Sets up the HUD for the new scene, or hides its parts outside the game. The refresh runs at
// once, after one frame and again in DelayedLives, because parts of the scene may appear only
// after this signal.
void UIManager::OnSceneLoaded(const std::string& name) {
    rt::Log::Info("UIManager: 场景重新加载，重新初始化UI - 场景: " + name);
    if (IsGameSceneName(name)) {
        ConfigureEventsForScene(name);
        RefreshReferences();
        gameStartTime = rt::Time::time();
        triggeredEventCount = 0;
        StartRoutine(OneFrameRefresh());
        StartRoutine(DelayedLives());
    } else {
        HideGameUI();
        rt::Log::Info("UIManager: 非游戏场景，隐藏游戏相关UI");
    }
}

// Switches the objects off but keeps the references, through which ShowGameUI can switch them on
// again. Parts that were not found are skipped.
void UIManager::HideGameUI() {
    for (rt::SceneObject* o : {scorePanel.get(), livesContainer.get()})
        if (o)
            o->SetActive(false);
    if (auto* s = satietySlider.get())
        s->object().SetActive(false);
    if (auto* t = satietyText.get())
        t->object().SetActive(false);
    if (auto* s = progressSlider.get())
        s->object().SetActive(false);
    if (auto* t = levelText.get())
        t->object().SetActive(false);
    rt::Log::Info("UIManager: 游戏相关UI已隐藏");
}

// Must name the same parts as HideGameUI, or a part hidden there would stay hidden.
void UIManager::ShowGameUI() {
    for (rt::SceneObject* o : {scorePanel.get(), livesContainer.get()})
        if (o)
            o->SetActive(true);
    if (auto* s = satietySlider.get())
        s->object().SetActive(true);
    if (auto* t = satietyText.get())
        t->object().SetActive(true);
    if (auto* s = progressSlider.get())
        s->object().SetActive(true);
    if (auto* t = levelText.get())
        t->object().SetActive(true);
    rt::Log::Info("UIManager: 游戏相关UI已显示");
}

// Catches objects that did not exist yet when the scene reported itself loaded. Fields already
// filled are left as they are.
rt::Routine UIManager::OneFrameRefresh() {
    co_await rt::NextFrame();
    RefreshReferences();
}

rt::Routine UIManager::DelayedLives() {
    co_await rt::WaitSeconds(0.1f);
    rt::Log::Info("UIManager: 延迟更新生命显示");
    if (!playerController) {
        playerController = rt::FindFirst<PlayerController>();
        rt::Log::Info(std::string("UIManager: 延迟查找PlayerController: ") +
                      (playerController ? "找到" : "未找到"));
    }
    RefreshReferences();
    UpdateScoreDisplay();
    UpdateLevelDisplay();
    UpdateEventCountDisplay();
    UpdateGameTimeDisplay();
    // The hollow template is not asked for, since UpdateLivesDisplay can do without it.
    if (playerController && livesContainer && lifePrefab) {
        UpdateLivesDisplay();
        co_return;
    }
    rt::Log::Warning(std::string("UIManager: 延迟更新后组件状态 - PlayerController: ") +
                     Exists(bool(playerController)) + ", LivesContainer: " + Exists(bool(livesContainer)) +
                     ", LifePrefab: " + Exists(bool(lifePrefab)));
    co_await rt::WaitSeconds(0.5f);
    RefreshReferences();
    if (playerController && livesContainer && lifePrefab) {
        UpdateLivesDisplay();
        rt::Log::Info("UIManager: 重试后成功更新生命显示");
    } else {
        rt::Log::Error("UIManager: 重试后仍无法更新生命显示");
    }
}

// ---- lookups -------------------------------------------------------------------

rt::SceneObject* UIManager::FindByName(const std::string& name, bool exact) const {
    // Canvases are searched first, so a label wins over a world object of the same name.
    rt::Scene& scene = rt::Scene::Current();
    for (rt::Canvas* canvas : scene.FindAll<rt::Canvas>())
        if (rt::SceneObject* f = SearchTree(canvas->object(), name, exact, false))
            return f;
    for (const auto& root : scene.roots())
        if (rt::SceneObject* f = SearchTree(*root, name, exact, true))
            return f;
    return nullptr;
}

// Fills a field only while it is empty, so a reference set beforehand or still alive is kept. Just
// the first object with the name is tried: if it lacks the component, the field stays empty until
// the next refresh.
template <class T>
void UIManager::FindLabelOrSlider(rt::Ref<T>& field, const std::string& name, const char* log, bool exact) {
    if (field)
        return;
    if (rt::SceneObject* o = FindByName(name, exact)) {
        if (T* c = o->GetComponent<T>()) {
            field = c;
            rt::Log::Info(std::string(log) + o->name());
        }
    }
}

// Fills the empty references, then redraws what depends on them, so the lookups must come first.
// It is more than a lookup: each call also shows the score panel and puts the satiety back to 0,
// so calling it in the middle of play costs the player the bar.
void UIManager::RefreshReferences() {
    FindLabelOrSlider(scoreText, "ScoreText", "UIManager: 重新找到积分文本: ");
    if (!playerController) {
        playerController = rt::FindFirst<PlayerController>();
        rt::Log::Info(std::string("UIManager: 重新查找PlayerController: ") +
                      (playerController ? "找到" : "未找到"));
    }
    // Goes from strict to loose: the exact name, then any name containing "Lives", then "Life".
    // The loosest comes last because it fits the most objects.
    if (!livesContainer) {
        rt::SceneObject* c = FindByName("LivesContainer", true);
        if (!c)
            c = FindByName("Lives", false);
        if (!c)
            c = FindByName("Life", false);
        if (c) {
            livesContainer = c;
            rt::Log::Info("UIManager: 重新找到生命容器: " + c->name());
        } else {
            rt::Log::Warning("UIManager: 未找到生命容器，场景中需要名为 \"LivesContainer\" 或名称包含 "
                             "\"Lives\" / \"Life\" 的对象");
        }
    }
    auto& store = rt::ResourceStore::Instance();
    // Takes the first name the store knows. If none is known the field stays empty, so the next
    // refresh asks again.
    if (!lifePrefab) {
        for (const char* n : {"LifePrefab", "Life", "Heart"})
            if ((lifePrefab = store.FindTemplate(n))) {
                rt::Log::Info(std::string("UIManager: 从资源中加载生命预制体: ") + n);
                break;
            }
        if (!lifePrefab)
            rt::Log::Warning("UIManager: 资源中缺少生命预制体 (LifePrefab)，请将其放入资源中");
    }
    if (!hollowLifePrefab) {
        for (const char* n : {"HollowLifePrefab", "HollowLife", "HollowHeart"})
            if ((hollowLifePrefab = store.FindTemplate(n))) {
                rt::Log::Info(std::string("UIManager: 从资源中加载空心生命预制体: ") + n);
                break;
            }
        if (!hollowLifePrefab)
            rt::Log::Warning("UIManager: 资源中缺少空心生命预制体 (HollowLifePrefab)，请将其放入资源中");
    }
    FindLabelOrSlider(levelText, "LevelText", "UIManager: 重新找到等级文本: ");
    FindLabelOrSlider(scoreText2, "ScoreText2", "UIManager: 重新找到第二个分数文本: ");
    FindLabelOrSlider(levelText2, "LevelText2", "UIManager: 重新找到第二个等级文本: ");
    FindLabelOrSlider(eventCountText, "EventCountText", "UIManager: 重新找到事件数量文本: ");
    FindLabelOrSlider(eventCountText2, "EventCountText2", "UIManager: 重新找到第二个事件数量文本: ");
    FindLabelOrSlider(gameTimeText, "GameTimeText", "UIManager: 重新找到游戏时间文本: ");
    // Here part of the name is enough: "LevelProgressSlider" is found too.
    FindLabelOrSlider(progressSlider, "ProgressSlider", "UIManager: 重新找到进度条: ", false);
    FindLabelOrSlider(satietySlider, "SatietySlider", "UIManager: 重新找到饱腹值进度条: ");
    FindLabelOrSlider(satietyText, "SatietyText", "UIManager: 重新找到饱腹值文本: ");

    // The scoreboard gets the label as well, so a label found anew after a scene change must be
    // passed on.
    if (Scoreboard* sm = scoreManager.get())
        if (scoreText)
            sm->SetScoreText(scoreText.get());
    UpdateScoreDisplay();
    if (auto* panel = scorePanel.get())
        panel->SetActive(true);
    UpdateLevelDisplay();
    UpdateProgressDisplay();
    InitializeLivesDisplay();
    currentSatiety = 0;
    UpdateSatietyDisplay();
}

// ---- displays ------------------------------------------------------------------

void UIManager::UpdateScoreDisplay() {
    // Without a scoreboard the labels keep their last text.
    Scoreboard* sm = scoreManager.get();
    if (!sm)
        return;
    std::string text = std::to_string(sm->currentScore);
    for (auto* label : {scoreText.get(), scoreText2.get()})
        if (label)
            label->SetText(text);
}

void UIManager::UpdateLevelDisplay() {
    PlayerController* p = playerController.get();
    if (!p)
        return;
    // A level below 1 is shown as 1; the player's own value is not changed.
    std::string text = std::to_string(std::max(p->level, 1));
    for (auto* label : {levelText.get(), levelText2.get()})
        if (label)
            label->SetText(text);
}

void UIManager::UpdateProgressDisplay() {
    PlayerController* p = playerController.get();
    if (!p)
        return;
    // Fish eaten since the level's base count, wrapped at each level: 17 eaten, a base of 10 and 5
    // per level give 7, of which 2 count, so the slider stands at 0.4. A full 5 wraps to 0. A
    // count below the base, or 0 fish per level, also shows an empty bar.
    int d = p->fishEatenCount - p->baseFishCountForLevel;
    float progress = 0;
    if (d >= 0 && p->fishPerLevel != 0)
        progress =
            std::clamp(static_cast<float>(d % p->fishPerLevel) / p->fishPerLevel * 100.0f, 0.0f, 100.0f);
    if (auto* s = progressSlider.get())
        s->SetValue(progress / 100.0f);
}

// Splits seconds into whole minutes and seconds, rounding down: 125.7 gives 2 and 5. Minutes are
// not turned into hours, so 3725 seconds read 62:05.
std::pair<int, int> UIManager::ClockOf(float seconds) {
    return {static_cast<int>(std::floor(seconds / 60.0f)),
            static_cast<int>(std::floor(std::fmod(seconds, 60.0f)))};
}

std::string UIManager::TimeText(float seconds) {
    const auto [minutes, secs] = ClockOf(seconds);
    return rt::Format("{0:00}:{1:00}", minutes, secs);
}

void UIManager::UpdateGameTimeDisplay() {
    auto* label = gameTimeText.get();
    if (!label)
        return;
    const std::pair<int, int> clock = ClockOf(currentGameTime);
    // Runs every frame but writes about once a second. The text is compared too, because a label
    // found anew after a scene load, or written by something else, may not show the time last set.
    if (clock == shownClock && label->text == shownTimeText)
        return;
    shownClock = clock;
    shownTimeText = TimeText(currentGameTime);
    label->SetText(shownTimeText);
}

void UIManager::UpdateEventCountDisplay() {
    std::string text = std::to_string(triggeredEventCount);
    for (auto* label : {eventCountText.get(), eventCountText2.get()})
        if (label)
            label->SetText(text);
}

void UIManager::UpdateSatietyDisplay() {
    // A maximum of 0 gives an empty bar instead of a division by zero. Otherwise the slider takes
    // the share: 30 of 100 gives 0.3.
    if (auto* s = satietySlider.get())
        s->SetValue(maxSatiety != 0 ? currentSatiety / maxSatiety : 0);
    if (auto* t = satietyText.get())
        t->SetText(rt::Format("饱腹: {0:F0}/{1:F0}", currentSatiety, maxSatiety));
}

// Sorts out the ordinary cases before drawing, so that a menu scene leaves a plain note in the log
// rather than a warning about missing parts.
void UIManager::InitializeLivesDisplay() {
    const std::string& scene = rt::ActiveSceneName();
    if (!IsGameSceneName(scene)) {
        rt::Log::Info("InitializeLivesDisplay: 当前场景 " + scene + " 不是游戏场景，跳过生命显示初始化");
    } else if (!playerController) {
        rt::Log::Warning("InitializeLivesDisplay: playerController为null，可能不在游戏场景中");
    } else {
        UpdateLivesDisplay();
    }
}

void UIManager::UpdateLivesDisplay() {
    rt::Log::Info(std::string("UpdateLivesDisplay调用 - playerController: ") +
                  Exists(bool(playerController)) + ", livesContainer: " + Exists(bool(livesContainer)) +
                  ", lifePrefab: " + Exists(bool(lifePrefab)));
    const std::string& scene = rt::ActiveSceneName();
    // Tested here as well, because DelayedLives calls this method directly and the scene may have
    // changed during its wait.
    if (!IsGameSceneName(scene)) {
        rt::Log::Info("UpdateLivesDisplay: 当前场景 " + scene + " 不是游戏场景，跳过生命显示更新");
        return;
    }
    PlayerController* p = playerController.get();
    rt::SceneObject* container = livesContainer.get();
    if (!p) {
        rt::Log::Warning("UpdateLivesDisplay: playerController为null，可能不在游戏场景中");
        return;
    }
    if (!container) {
        rt::Log::Warning("UpdateLivesDisplay: livesContainer为null");
        return;
    }
    if (!lifePrefab) {
        rt::Log::Warning("UpdateLivesDisplay: lifePrefab为null");
        return;
    }
    // Old icons go at once, so the new row is the only one under the container.
    while (container->childCount() > 0)
        rt::Scene::Current().DestroyImmediate(container->child(container->childCount() - 1));
    int lives = p->lives;
    // The row has at least maxLivesDisplay icons and grows if the player has more lives: with a
    // maximum of 3, 2 lives give two full and one hollow icon, and 5 lives give five full ones.
    int n = std::max(maxLivesDisplay, lives);
    rt::Log::Info("创建生命图标 - 当前生命: {0}, 最大生命: {1}", lives, n);
    for (int i = 0; i < n; ++i) {
        bool full = i < lives;
        // Without a hollow template a lost life uses the full icon, which is made faint below.
        const rt::ObjectTemplate& tmpl = (!full && hollowLifePrefab) ? *hollowLifePrefab : *lifePrefab;
        rt::SceneObject* icon = rt::Instantiate(tmpl, *container);
        // A failed icon leaves a gap; the later ones keep their places, as these come from i.
        if (!icon)
            continue;
        icon->SetName(rt::Format(full ? "Life_{0}_Full" : "Life_{0}_Hollow", i + 1));
        if (!full && !hollowLifePrefab)
            if (auto* image = icon->GetComponent<rt::Image>())
                image->color.a = 0.3f;
        if (auto* rect = icon->GetComponent<rt::RectTransform>()) {
            // Anchor and pivot are both the container's upper left corner, so the offset is
            // measured from there: the third icon stands at 80.
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0, 1});
            rect->SetAnchoredPosition({40.0f * static_cast<float>(i), 0});
        }
    }
    rt::Log::Info("生命显示更新完成: {0}/{1} 个生命", lives, n);
}

// ---- counts, clock, panel ------------------------------------------------------

void UIManager::RecordEventTrigger() {
    // TriggerRandomEvent does not count by itself; a trigger is counted when this is called.
    triggeredEventCount += 1;
    UpdateEventCountDisplay();
    rt::Log::Info("UIManager: 事件触发记录 - 总触发次数: {0}", triggeredEventCount);
}

// Clears the event manager's own count together with this one, so that the two do not drift apart.
void UIManager::ResetEventCount() {
    triggeredEventCount = 0;
    if (auto* em = eventManager.get())
        em->ResetEventCount();
    UpdateEventCountDisplay();
    rt::Log::Info("UIManager: 事件计数已重置");
}

void UIManager::ResetGameTime() {
    gameStartTime = rt::Time::time();
    // Set here as well, so the label shows 00:00 now and not only after the next frame.
    currentGameTime = 0;
    UpdateGameTimeDisplay();
    rt::Log::Info("UIManager: 游戏时间已重置");
}

// Restarts the HUD's state rather than just redrawing it: satiety, place in the sequence, last
// random event, event count and clock all go back to their start. The event lists themselves stay.
void UIManager::ForceRefreshAllUI() {
    rt::Log::Info("UIManager: 强制刷新所有UI");
    RefreshReferences();
    ResetSatiety();
    ResetSequentialEvents();
    ResetLastRandomEvent();
    ResetEventCount();
    ResetGameTime();
    UpdateScoreDisplay();
    UpdateLevelDisplay();
}

void UIManager::SetScorePanelVisible(bool visible) {
    if (auto* panel = scorePanel.get())
        panel->SetActive(visible);
}

void UIManager::SetHollowLifePrefab(rt::TemplateRef tmpl) {
    // Used from the next drawing of the lives on; icons already shown do not change.
    hollowLifePrefab = std::move(tmpl);
    rt::Log::Info("UIManager: 已设置空心爱心预制体: " +
                  (hollowLifePrefab ? hollowLifePrefab->name : std::string("null")));
}

void UIManager::SetMaxLivesDisplay(int maxLives) {
    // At least 1. The row is not redrawn here, so the new length shows with the next
    // UpdateLivesDisplay.
    maxLivesDisplay = std::max(maxLives, 1);
    rt::Log::Info("UIManager: 已设置最大生命显示数量: {0}", maxLivesDisplay);
}

// ---- satiety -------------------------------------------------------------------

void UIManager::IncreaseSatiety() {
    // Capped at the maximum, so any excess is lost: 95 plus 10 with a maximum of 100 gives 100,
    // and the full bar asks for an event.
    currentSatiety = std::min(currentSatiety + satietyPerFish, maxSatiety);
    UpdateSatietyDisplay();
    if (currentSatiety >= maxSatiety)
        TriggerRandomEvent();
}

// Like IncreaseSatiety, but with the caller's amount and a floating text. The text shows the whole
// amount even when the cap lets the bar take only part of it.
void UIManager::IncreaseSatietyWithFloatingText(int amount, rt::Vec3 worldPosition) {
    currentSatiety = std::min(currentSatiety + static_cast<float>(amount), maxSatiety);
    UpdateSatietyDisplay();
    if (auto* ft = rt::FindFirst<FloatingTextManager>())
        ft->ShowSatietyText(amount, worldPosition);
    if (currentSatiety >= maxSatiety)
        TriggerRandomEvent();
}

void UIManager::InitializeSatietyDisplay() {
    currentSatiety = 0;
    UpdateSatietyDisplay();
}

void UIManager::ResetSatiety() {
    currentSatiety = 0;
    UpdateSatietyDisplay();
    rt::Log::Info("饱腹值已重置为0");
}

void UIManager::SetSatietyToZeroAfterTrigger() {
    currentSatiety = 0;
    UpdateSatietyDisplay();
}

// ---- the event schedule --------------------------------------------------------

void UIManager::ConfigureEventsForScene(const std::string& sceneName) {
    using E = GameEventType;
    // Replaces both lists, so events added or removed during an earlier scene do not carry over.
    rt::Log::Info("UIManager: 正在为场景 " + sceneName + " 配置事件列表");
    // The scenes' own lists are the content's (next to the level plans).
    if (const SceneEventLists* lists = EventListsByScene::Instance().Find(sceneName)) {
        // Copies, so that adding or removing events later leaves the content's table as it was. A
        // listed scene with an empty sequence goes straight to random events.
        sequentialEvents = lists->sequence;
        availableEvents = lists->pool;
        rt::Log::Info(lists->log);
    } else {
        sequentialEvents = {E::BullyFishEvent};
        availableEvents = {E::BullyFishEvent, E::FishBlindBox, E::Mirror, E::FishAcceleration,
                           E::InvertMovement};
        rt::Log::Warning("UIManager: 未知场景 " + sceneName + "，使用默认事件配置");
    }
    // The index and the last pick belong to the old lists. A kept index would skip the first
    // events of the new sequence.
    ResetSequentialEvents();
    ResetLastRandomEvent();
    rt::Log::Info("UIManager: 场景 {0} 配置完成 - 顺序事件: {1} 个, 随机事件: {2} 个", sceneName,
                  static_cast<int>(sequentialEvents.size()), static_cast<int>(availableEvents.size()));
}

// Picks and starts the next event, the sequence before the random pool despite the name. Both
// early returns leave the satiety untouched, so a full bar asks again with the next helping
// instead of being lost.
void UIManager::TriggerRandomEvent() {
    EventManager* em = rt::FindFirst<EventManager>();
    if (!em) {
        rt::Log::Warning("UIManager: 无法找到EventManager，无法触发事件");
        return;
    }
    if (em->IsEventActive()) {
        rt::Log::Info("UIManager: 已有事件在进行中，跳过事件触发");
        return;
    }
    int length = static_cast<int>(sequentialEvents.size());
    // An empty sequence fails the index test and falls through to the random pool without the flag
    // being set.
    if (!sequentialEventsCompleted && currentSequentialIndex < length) {
        GameEventType type = sequentialEvents[currentSequentialIndex];
        std::string name = EventManager::GetEventDisplayName(type);
        float duration = em->GetEventDuration(type);
        // Moved on before the event starts, so the log counts from 1: the first of three reads
        // 1/3. After the third the index is 3 and the sequence is over.
        currentSequentialIndex += 1;
        if (currentSequentialIndex >= length) {
            sequentialEventsCompleted = true;
            rt::Log::Info("UIManager: 所有顺序事件已执行完毕，下次将执行随机事件");
        }
        rt::Log::Info("UIManager: 饱腹值满，触发顺序事件 ({0}/{1}): {2} (类型: {3})", currentSequentialIndex,
                      length, name, type);
        em->TriggerEvent(type, name, duration);
        SetSatietyToZeroAfterTrigger();
        return;
    }
    GameEventType type = GetRandomEvent();
    std::string name = EventManager::GetEventDisplayName(type);
    float duration = em->GetEventDuration(type);
    rt::Log::Info("UIManager: 饱腹值满，触发随机事件: {0} (类型: {1})", name, type);
    em->TriggerEvent(type, name, duration);
    SetSatietyToZeroAfterTrigger();
}

// Draws from the pool without repeating the last pick where it can, and remembers the new one in
// lastRandomEvent.
GameEventType UIManager::GetRandomEvent() {
    if (availableEvents.empty()) {
        rt::Log::Warning("UIManager: 没有可用的随机事件，使用默认事件");
        // The fallback is not remembered, so it has no effect on a later draw.
        return GameEventType::EatMechanicInverted;
    }
    // With a single event there is nothing to switch to, so it may repeat.
    if (availableEvents.size() == 1) {
        lastRandomEvent = availableEvents.front();
        rt::Log::Info("UIManager: 只有一个可用事件，选择: {0}", lastRandomEvent);
        return lastRandomEvent;
    }
    // From A, B and C with B picked last, A and C remain with equal chances. A type that is in the
    // pool twice is also a candidate twice.
    std::vector<GameEventType> candidates;
    for (GameEventType t : availableEvents)
        if (t != lastRandomEvent)
            candidates.push_back(t);
    // Happens when every entry in the pool is the last pick, as in a pool that holds one type
    // twice.
    if (candidates.empty()) {
        rt::Log::Warning("UIManager: 过滤后没有可用事件，使用所有事件");
        candidates = availableEvents;
    }
    GameEventType pick = candidates[rt::Random::Range(0, static_cast<int>(candidates.size()))];
    GameEventType previous = lastRandomEvent;
    lastRandomEvent = pick;
    rt::Log::Info("UIManager: 从 {0} 个可用事件中随机选择了: {1} (上次事件: {2})",
                  static_cast<int>(candidates.size()), pick, previous);
    return pick;
}

void UIManager::SetAvailableEvents(const std::vector<GameEventType>& events) {
    // An empty list is refused, so a caller cannot empty the pool this way.
    if (events.empty()) {
        rt::Log::Warning("UIManager: 尝试设置空的事件列表，保持当前设置");
        return;
    }
    availableEvents = events;
    rt::Log::Info("UIManager: 已设置 {0} 个可用随机事件", static_cast<int>(events.size()));
}

void UIManager::SetSequentialEvents(const std::vector<GameEventType>& events) {
    if (events.empty()) {
        rt::Log::Warning("UIManager: 尝试设置空的顺序事件列表，保持当前设置");
        return;
    }
    sequentialEvents = events;
    // The new sequence starts from its first event, even if the old one was already finished.
    currentSequentialIndex = 0;
    sequentialEventsCompleted = false;
    rt::Log::Info("UIManager: 已设置 {0} 个顺序事件", static_cast<int>(events.size()));
}

void UIManager::AddAvailableEvent(GameEventType eventType) {
    // Refusing a second entry keeps the chances even in GetRandomEvent.
    if (std::find(availableEvents.begin(), availableEvents.end(), eventType) != availableEvents.end()) {
        rt::Log::Info("UIManager: 事件 {0} 已经在可用列表中", eventType);
        return;
    }
    availableEvents.push_back(eventType);
    rt::Log::Info("UIManager: 已添加事件 {0} 到可用列表，当前共有 {1} 个事件", eventType,
                  static_cast<int>(availableEvents.size()));
}

void UIManager::AddSequentialEvent(GameEventType eventType) {
    if (std::find(sequentialEvents.begin(), sequentialEvents.end(), eventType) != sequentialEvents.end()) {
        rt::Log::Info("UIManager: 事件 {0} 已经在顺序事件列表中", eventType);
        return;
    }
    // Goes to the end and leaves the index alone, so events already played are not played again.
    sequentialEvents.push_back(eventType);
    rt::Log::Info("UIManager: 已添加事件 {0} 到顺序事件列表，当前共有 {1} 个事件", eventType,
                  static_cast<int>(sequentialEvents.size()));
}

void UIManager::RemoveAvailableEvent(GameEventType eventType) {
    if (availableEvents.empty()) {
        rt::Log::Warning("UIManager: 没有可用事件可以移除");
        return;
    }
    auto it = std::find(availableEvents.begin(), availableEvents.end(), eventType);
    if (it == availableEvents.end()) {
        rt::Log::Info("UIManager: 事件 {0} 不在可用列表中", eventType);
        return;
    }
    // Removes the first match only. Taking out the last event is allowed: GetRandomEvent then uses
    // its fallback.
    availableEvents.erase(it);
    rt::Log::Info("UIManager: 已移除事件 {0}，当前共有 {1} 个事件", eventType,
                  static_cast<int>(availableEvents.size()));
}

void UIManager::RemoveSequentialEvent(GameEventType eventType) {
    if (sequentialEvents.empty()) {
        rt::Log::Warning("UIManager: 没有顺序事件可以移除");
        return;
    }
    auto it = std::find(sequentialEvents.begin(), sequentialEvents.end(), eventType);
    if (it == sequentialEvents.end()) {
        rt::Log::Info("UIManager: 事件 {0} 不在顺序事件列表中", eventType);
        return;
    }
    // Worked out before the erase, which makes the iterator invalid.
    int position = static_cast<int>(it - sequentialEvents.begin());
    sequentialEvents.erase(it);
    rt::Log::Info("UIManager: 已移除顺序事件 {0}，当前共有 {1} 个事件", eventType,
                  static_cast<int>(sequentialEvents.size()));
    // Removing an event already played shifts the rest down: with A, B, C and index 2 the next is
    // C, and without A it stands at 1. Removing the next event itself leaves the index, which then
    // points to the one after it.
    if (position < currentSequentialIndex)
        currentSequentialIndex -= 1;
}

// The number of events already started and the length of the sequence: after two of five, 2 and 5.
std::pair<int, int> UIManager::GetSequentialEventProgress() const {
    return {currentSequentialIndex, static_cast<int>(sequentialEvents.size())};
}

// Plays the same sequence again from the start; its events are kept.
void UIManager::ResetSequentialEvents() {
    currentSequentialIndex = 0;
    sequentialEventsCompleted = false;
    rt::Log::Info("UIManager: 顺序事件执行状态已重置");
}

void UIManager::ForceCompleteSequentialEvents() {
    // Moved to the end along with the flag, so that GetSequentialEventProgress reports the
    // sequence as done.
    currentSequentialIndex = static_cast<int>(sequentialEvents.size());
    sequentialEventsCompleted = true;
    rt::Log::Info("UIManager: 强制完成所有顺序事件，下次将执行随机事件");
}

void UIManager::ResetLastRandomEvent() {
    // With None as the last pick, the next draw leaves out no real event.
    lastRandomEvent = GameEventType::None;
    rt::Log::Info("UIManager: 已重置上次随机事件记录");
}

} // namespace game
