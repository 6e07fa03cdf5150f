/*
 * Shows score, satiety and custom messages with text objects that are reused instead of created
 * each time. A request fixes its position, takes a text from floatingTextPool, shows it at once or
 * after a delay, and starts a routine that puts it back when its animation is over. A text in use
 * is listed in activeFloatingTexts. The canvas has to be known before the pool can be filled, as
 * the texts are created under it.
 */
#include "Script/FloatingText/FloatingTextManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/ScreenCanvas.h"
#include "Script/FloatingText/FloatingText.h"
#include "Script/FloatingText/FloatingTextStyle.h"
#include "Script/Shared/PlayerFish.h"

#include <algorithm>

namespace game {

rt::Canvas* FloatingTextManager::canvas() const { return uiCanvas.get(); }

// The order matters: InitializePool creates texts under the canvas and hands each of them the
// camera, so both must have been looked up before it.
void FloatingTextManager::WhenCreated() {
    SetupCanvas();
    FindPlayer();
    FindMainCamera();
    InitializePool();
    rt::Log::Info(
        "FloatingTextManager: 初始化完成 - Canvas: " + (uiCanvas ? uiCanvas->name() : std::string("未找到")) +
        ", 玩家: " + (playerTransform ? "找到" : "未找到"));
}

// A second try for whatever did not exist yet at creation. The pool is not filled again here; with
// expandPool on, GetFloatingText creates texts as they are needed.
void FloatingTextManager::OnStart() {
    if (!playerTransform)
        FindPlayer();
    if (!uiCanvas)
        SetupCanvas();
    if (!mainCamera)
        FindMainCamera();
}

void FloatingTextManager::SetupCanvas() {
    // A canvas set by hand wins over the search, and the search over creating a new one.
    if (rt::Canvas* manual = manualCanvas.get()) {
        uiCanvas = manual;
        rt::Log::Info("FloatingTextManager: 使用手动指定的Canvas: " + manual->name());
        return;
    }
    if (autoFindCanvas) {
        if (rt::Canvas* found = FindCanvasByPriority()) {
            uiCanvas = found;
            rt::Log::Info("FloatingTextManager: 自动找到Canvas: " + found->name());
            return;
        }
    }
    rt::Log::Warning("FloatingTextManager: 未找到Canvas，尝试创建默认Canvas...");
    uiCanvas = CreateDefaultCanvas();
    if (!uiCanvas)
        rt::Log::Error("FloatingTextManager: 无法找到或创建Canvas！跳字功能将无法正常工作！");
}

// Tries three choices in turn: the listed names in their order, then the first active overlay
// canvas, then the one with the highest sort order. Gives null only if the scene has no canvas.
rt::Canvas* FloatingTextManager::FindCanvasByPriority() {
    rt::Scene& scene = object().scene();
    for (const auto& name : canvasNames) {
        rt::SceneObject* o = scene.FindObject(name);
        if (!o)
            continue;
        // A matching name is not enough: an object without a canvas, or an inactive one, is passed
        // over and the next name tried.
        if (auto* c = o->GetComponent<rt::Canvas>(); c && o->activeInHierarchy()) {
            rt::Log::Info("FloatingTextManager: 找到Canvas: " + name);
            return c;
        }
    }
    auto all = scene.FindAll<rt::Canvas>(true);
    if (all.empty())
        return nullptr;
    for (rt::Canvas* c : all)
        if (c->renderMode == rt::CanvasRenderMode::ScreenOverlay && c->object().activeInHierarchy()) {
            rt::Log::Info("FloatingTextManager: 找到ScreenSpaceOverlay Canvas: " + c->name());
            return c;
        }
    rt::Canvas* best = all.front();
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i]->sortOrder > best->sortOrder && all[i]->object().activeInHierarchy())
            best = all[i];
    rt::Log::Info("FloatingTextManager: 选择排序顺序最高的Canvas: {0} (排序: {1})", best->name(),
                  best->sortOrder);
    return best;
}

rt::Canvas* FloatingTextManager::CreateDefaultCanvas() {
    // The high sort order is meant to draw the texts over canvases with a lower one.
    auto& canvas = rt::CreateScreenCanvas(object().scene(), {.name = "FloatingTextCanvas", .sortOrder = 100});
    rt::Log::Info("FloatingTextManager: 已创建默认Canvas");
    return &canvas;
}

void FloatingTextManager::FindPlayer() {
    PlayerFish* player = rt::FindFirst<PlayerFish>();
    if (!player) {
        rt::Log::Warning("FloatingTextManager: 未找到玩家，跳字位置将使用默认位置");
        return;
    }
    // Keeps the scene object, not the PlayerFish, since only its position is needed later.
    playerTransform = &player->object();
    rt::Log::Info("FloatingTextManager: 找到玩家");
}

void FloatingTextManager::FindMainCamera() {
    rt::Camera* cam = rt::Camera::MainOrFirst();
    if (cam) {
        mainCamera = cam;
        rt::Log::Info("FloatingTextManager: 找到摄像机: " + cam->name());
    } else {
        rt::Log::Error("FloatingTextManager: 未找到摄像机！跳字位置转换将失败！");
    }
}

void FloatingTextManager::InitializePool() {
    if (!floatingTextPrefab) {
        rt::Log::Error("FloatingTextManager: 浮动文本预制体未设置！");
        return;
    }
    // A poolSize of 0 leaves the pool empty, and texts then appear only if expandPool is on.
    for (int i = 0; i < poolSize; ++i)
        CreateFloatingText();
    rt::Log::Info("FloatingTextManager: 对象池初始化完成，大小: {0}", poolSize);
}

// Adds a hidden text to the back of the pool as well as returning it, so a caller that wants to
// use it must take it out again. Gives null when there is no canvas or template, or the template
// cannot be instantiated.
FloatingText* FloatingTextManager::CreateFloatingText() {
    rt::Canvas* canvas = uiCanvas.get();
    if (!canvas) {
        rt::Log::Error("FloatingTextManager: Canvas未设置，无法创建浮动文本！");
        return nullptr;
    }
    if (!floatingTextPrefab)
        return nullptr;
    rt::SceneObject* o = rt::Instantiate(*floatingTextPrefab, canvas->object());
    if (!o)
        return nullptr;
    FloatingText* text = o->GetComponent<FloatingText>();
    if (!text)
        text = &o->AddComponent<FloatingText>();
    // The manager's style is handed on, not a separate one, which is why the Update methods reach
    // these texts by changing it once. Without a manager style the text keeps its own.
    if (styleConfig)
        text->styleConfig = styleConfig;
    if (mainCamera)
        text->mainCamera = mainCamera;
    o->SetActive(false);
    floatingTextPool.emplace_back(text);
    return text;
}

// Texts leave at the front and come back at the back, so the one idle longest is used next. The
// result can be null, when the pool may not grow, creation fails or the pooled text no longer
// exists, so callers must check it.
FloatingText* FloatingTextManager::GetFloatingText() {
    FloatingText* text = nullptr;
    if (!floatingTextPool.empty()) {
        text = floatingTextPool.front().get();
        floatingTextPool.pop_front();
    } else {
        if (!expandPool) {
            rt::Log::Warning("FloatingTextManager: 对象池已满，无法创建新的浮动文本！");
            return nullptr;
        }
        if (!CreateFloatingText())
            return nullptr;
        // CreateFloatingText has just put the new text at the back; it has to leave the pool here,
        // or a second request could get the same one.
        text = floatingTextPool.back().get();
        floatingTextPool.pop_back();
    }
    if (!text)
        return nullptr;
    text->object().SetActive(true);
    text->ResetText();
    activeFloatingTexts.emplace_back(text);
    return text;
}

void FloatingTextManager::ReturnFloatingText(FloatingText* text) {
    if (!text)
        return;
    // Also drops handles whose text has been destroyed, so they do not pile up in the list.
    std::erase_if(activeFloatingTexts,
                  [text](const rt::Ref<FloatingText>& r) { return r.get() == text || !r; });
    text->object().SetActive(false);
    floatingTextPool.emplace_back(text);
}

rt::Vec3 FloatingTextManager::GetPlayerPosition(FloatingTextType type) const {
    // Without a player the texts are placed around the world origin.
    rt::Vec3 base = playerTransform ? playerTransform->transform().position() : rt::Vec3{};
    rt::Vec3 offset = offsetFromPlayer;
    float range = randomOffsetRange;
    // The style's values replace the manager's own offset and range; they are not added. A player
    // at x 2 with offset 0 and range 0.5 gives an x between 1.5 and 2.5. The depth gets no random
    // part.
    if (styleConfig) {
        offset = styleConfig->GetOffset(type);
        range = styleConfig->GetRandomOffsetRange(type);
    }
    float r1 = rt::Random::Range(-range, range);
    float r2 = rt::Random::Range(-range, range);
    return {base.x + offset.x + r1, base.y + offset.y + r2, base.z + offset.z};
}

float FloatingTextManager::GetDisplayDelay(FloatingTextType type) const {
    return styleConfig ? styleConfig->GetDisplayDelay(type) : 0.0f;
}

// This decides when a text goes back to the pool, so it must cover the whole animation; without a
// style 2.8 seconds is assumed.
float FloatingTextManager::GetTotalAnimationDuration() const {
    if (!styleConfig)
        return 2.8f;
    return styleConfig->fadeInDuration + styleConfig->displayDuration + styleConfig->fadeOutDuration;
}

float FloatingTextManager::Multiplier(FloatingTextType type) const {
    return styleConfig ? styleConfig->GetScaleMultiplier(type) : 1.0f;
}

// Every type other than Score is shown as satiety here; custom messages take their own way through
// ShowCustomText.
void FloatingTextManager::ShowNow(FloatingText& text, FloatingTextType type, int value, rt::Vec3 position) {
    if (type == FloatingTextType::Score)
        text.ShowScore(value, position, Multiplier(type));
    else
        text.ShowSatiety(value, position, Multiplier(type));
    // Counted from the moment the text appears, so a display delay does not shorten its time on
    // screen. The extra 0.1 seconds keeps it from being taken back right as the fade ends: 2.8
    // becomes 2.9 without a style.
    StartRoutine(ReturnToPoolAfterDelay(rt::Ref<FloatingText>(text), GetTotalAnimationDuration() + 0.1f));
}

void FloatingTextManager::ShowScoreText(int scoreValue, std::optional<rt::Vec3> worldPosition) {
    // Settled before any delay, so a late text still appears where the event happened, even if the
    // player has swum on.
    rt::Vec3 position = worldPosition ? *worldPosition : GetPlayerPosition(FloatingTextType::Score);
    FloatingText* text = GetFloatingText();
    if (!text)
        return;
    float delay = GetDisplayDelay(FloatingTextType::Score);
    if (delay > 0) {
        // The text has already left the pool, so it stays reserved for this message during the
        // wait and no other request can take it.
        StartRoutine(
            ShowDelayed(rt::Ref<FloatingText>(text), FloatingTextType::Score, scoreValue, position, delay));
        return;
    }
    ShowNow(*text, FloatingTextType::Score, scoreValue, position);
}

void FloatingTextManager::ShowSatietyText(int satietyValue, std::optional<rt::Vec3> worldPosition) {
    // Works like ShowScoreText, but with the offset, random range and delay the style holds for
    // satiety.
    rt::Vec3 position = worldPosition ? *worldPosition : GetPlayerPosition(FloatingTextType::Satiety);
    FloatingText* text = GetFloatingText();
    if (!text)
        return;
    float delay = GetDisplayDelay(FloatingTextType::Satiety);
    if (delay > 0) {
        StartRoutine(ShowDelayed(rt::Ref<FloatingText>(text), FloatingTextType::Satiety, satietyValue,
                                 position, delay));
        return;
    }
    ShowNow(*text, FloatingTextType::Satiety, satietyValue, position);
}

rt::Routine FloatingTextManager::ShowDelayed(rt::Ref<FloatingText> text, FloatingTextType type, int value,
                                             rt::Vec3 position, float delay) {
    co_await rt::WaitSeconds(delay);
    // The text can be destroyed during the wait; its handle is then empty and nothing is shown.
    if (FloatingText* t = text.get())
        ShowNow(*t, type, value, position);
}

void FloatingTextManager::ShowCustomText(const std::string& text, rt::Color color,
                                         std::optional<rt::Vec3> worldPosition) {
    rt::Vec3 position = worldPosition ? *worldPosition : GetPlayerPosition(FloatingTextType::Custom);
    FloatingText* ft = GetFloatingText();
    if (!ft)
        return;
    // Custom messages appear at once: the style's display delay is not asked for here.
    ft->ShowText(text, color, position, Multiplier(FloatingTextType::Custom));
    StartRoutine(ReturnToPoolAfterDelay(rt::Ref<FloatingText>(ft), GetTotalAnimationDuration() + 0.1f));
}

void FloatingTextManager::ShowStringText(const std::string& text, std::optional<rt::Vec3> worldPosition) {
    ShowCustomText(text, styleConfig ? styleConfig->customColor : rt::Color::White(), worldPosition);
}

rt::Routine FloatingTextManager::ReturnToPoolAfterDelay(rt::Ref<FloatingText> text, float delay) {
    co_await rt::WaitSeconds(delay);
    if (FloatingText* t = text.get())
        ReturnFloatingText(t);
}

void FloatingTextManager::ClearAllFloatingTexts() {
    // Goes from the newest to the oldest: with A, B and C on show, the pool receives C, B, A, so C
    // is reused before the other two.
    for (auto it = activeFloatingTexts.rbegin(); it != activeFloatingTexts.rend(); ++it)
        if (FloatingText* t = it->get()) {
            t->object().SetActive(false);
            floatingTextPool.emplace_back(t);
        }
    activeFloatingTexts.clear();
}

// Changes the style object in place, so later calls of GetTotalAnimationDuration use the new times
// as well.
void FloatingTextManager::UpdateAnimationSettings(float moveSpeed, float fadeIn, float fadeOut,
                                                  float display) {
    auto apply = [&](FloatingTextStyle& s) {
        s.moveSpeed = moveSpeed;
        s.fadeInDuration = fadeIn;
        s.fadeOutDuration = fadeOut;
        s.displayDuration = display;
    };
    if (styleConfig)
        apply(*styleConfig);
    // Texts that share the manager's style were covered above; only those on show with a style of
    // their own need changing one by one.
    for (auto& r : activeFloatingTexts)
        if (FloatingText* t = r.get(); t && t->styleConfig && t->styleConfig != styleConfig)
            apply(*t->styleConfig);
}

// Follows the same two steps as UpdateAnimationSettings. The style's customColor is left alone, so
// messages from ShowStringText keep their colour.
void FloatingTextManager::UpdateColors(rt::Color scoreColor, rt::Color satietyColor) {
    auto apply = [&](FloatingTextStyle& s) {
        s.scoreColor = scoreColor;
        s.satietyColor = satietyColor;
    };
    if (styleConfig)
        apply(*styleConfig);
    for (auto& r : activeFloatingTexts)
        if (FloatingText* t = r.get(); t && t->styleConfig && t->styleConfig != styleConfig)
            apply(*t->styleConfig);
}

} // namespace game
