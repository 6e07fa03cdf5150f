/*
 * Runs the screen fades as routines that spread over frames and drive the alpha of one mask canvas
 * and an optional title text. FadeOut and ExitFade stop game time, darken the screen and then call
 * the caller's function, leaving the time scale at 0. Each scene load reaches OnSceneLoaded, which
 * plays EnterFade for a game scene and otherwise clears the mask and restarts time. The fades
 * count unscaled time because the scaled clock stands still meanwhile; the title's last fade is
 * the exception.
 */
#include "Script/SceneTransitionManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/ScreenCanvas.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/GameManager.h"

#include <algorithm>

namespace game {

namespace {
// Gives the finished share of a fade, held to 0..1 so a long last frame cannot overshoot. A
// duration of 0 counts as finished, which also avoids dividing by it.
float Ratio(float elapsed, float duration) {
    return duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}
} // namespace

bool SceneTransitionManager::IsPausedByPlayer() const {
    const GameManager* referee = rt::FindFirst<GameManager>();
    return referee && referee->IsGamePaused() && !referee->IsGameOver();
}

void SceneTransitionManager::WhenCreated() {
    InitializeTransitionCanvas();
    rt::SceneManager::Instance().sceneLoaded().Connect(*this,
                                                       [this](const std::string& n) { OnSceneLoaded(n); });
}

void SceneTransitionManager::WhenDestroyed() {
    // The connected lambda holds this, so it must not outlive the component.
    rt::SceneManager::Instance().sceneLoaded().DisconnectAll(*this);
}

void SceneTransitionManager::InitializeTransitionCanvas() {
    rt::Scene& scene = object().scene();
    auto& canvas = rt::CreateScreenCanvas(
        scene, {.name = "SceneTransitionCanvas", .sortOrder = 9999, .parent = &object()});
    rt::SceneObject& canvasObject = canvas.object();
    auto& group = canvasObject.AddComponent<rt::CanvasGroup>();
    rt::SceneObject& mask = scene.CreateObject("Mask");
    mask.SetParent(&canvasObject, false);
    rt::RectTransform::On(mask).Stretch();
    auto& image = mask.AddComponent<rt::Image>();
    image.color = maskColor;
    // The mask covers the whole screen even at alpha 0, so it must not catch pointer input meant
    // for the controls beneath.
    image.raycastTarget = false;
    group.alpha = 0;
    transitionCanvas = &canvas;
    canvasGroup = &group;
    maskImage = &image;
    rt::Log::Info("SceneTransitionManager: 过渡Canvas初始化完成");
}

float SceneTransitionManager::maskAlpha() const { return canvasGroup ? canvasGroup->alpha : 0; }

void SceneTransitionManager::SetMaskAlpha(float alpha) {
    if (auto* g = canvasGroup.get())
        g->alpha = alpha;
}

void SceneTransitionManager::SetTextAlpha(float alpha) {
    if (auto* t = transitionText.get())
        t->color.a = alpha;
}

void SceneTransitionManager::HideText() {
    if (auto* t = transitionText.get()) {
        t->object().SetActive(false);
        t->color.a = 0;
    }
}

void SceneTransitionManager::SetMaskColor(rt::Color color) {
    // Kept as well as applied, because EnterFade sets the image back to maskColor.
    maskColor = color;
    if (auto* image = maskImage.get())
        image->color = color;
}

void SceneTransitionManager::SetFadeInDuration(float duration) { fadeInDuration = std::max(0.0f, duration); }

void SceneTransitionManager::StartFadeOut(std::function<void()> onComplete) {
    StartRoutine(FadeOut(std::move(onComplete)));
}

void SceneTransitionManager::StartExitTransition(std::function<void()> onComplete) {
    StartRoutine(ExitFade(std::move(onComplete)));
}

void SceneTransitionManager::StartEnterTransition() { StartRoutine(EnterFade()); }

rt::Routine SceneTransitionManager::FadeOut(std::function<void()> onComplete) {
    if (!enableTransition) {
        // The callback runs even with transitions off, so work the caller hangs on it still
        // happens.
        if (onComplete)
            onComplete();
        co_return;
    }
    rt::Time::SetTimeScale(0);
    rt::Log::Info("SceneTransitionManager: 渐隐开始，游戏暂停");
    if (auto* t = transitionText.get()) {
        t->object().SetActive(true);
        t->color.a = 0;
    }
    float elapsed = 0;
    while (elapsed < fadeInDuration) {
        // Scaled time would add 0 here, as the time scale is 0, and the loop would never end.
        elapsed += rt::Time::unscaledDeltaTime();
        float r = Ratio(elapsed, fadeInDuration);
        SetMaskAlpha(r);
        SetTextAlpha(r);
        co_await rt::NextFrame();
    }
    SetMaskAlpha(1);
    SetTextAlpha(1);
    if (onComplete)
        onComplete();
}

rt::Routine SceneTransitionManager::ExitFade(std::function<void()> onComplete) {
    if (!enableTransition) {
        if (onComplete)
            onComplete();
        co_return;
    }
    rt::Time::SetTimeScale(0);
    rt::Log::Info("SceneTransitionManager: 退场开始，游戏暂停");
    HideText();
    float elapsed = 0;
    while (elapsed < fadeInDuration) {
        elapsed += rt::Time::unscaledDeltaTime();
        SetMaskAlpha(Ratio(elapsed, fadeInDuration));
        // Repeated on each frame, so a title switched on during the fade is hidden again.
        HideText();
        co_await rt::NextFrame();
    }
    SetMaskAlpha(1);
    HideText();
    rt::Log::Info("SceneTransitionManager: 退场完成");
    if (onComplete)
        onComplete();
}

rt::Routine SceneTransitionManager::EnterFade() {
    if (!enableTransition)
        co_return;
    // All phases are shares of T, read once so that a later change cannot shift them midway. With
    // T = 2: 0.1 s wait, 0.9 s for the title to rise from 0.1 to 0.7, 0.6 s hold, 0.8 s for the
    // mask to clear, then 0.6 s for the title to fade.
    const float T = textFadeOutDuration;
    rt::Time::SetTimeScale(0);
    rt::Log::Info("SceneTransitionManager: 游戏已暂停");
    SetMaskAlpha(1);
    if (auto* image = maskImage.get())
        image->color = maskColor;
    if (auto* t = transitionText.get()) {
        t->object().SetActive(true);
        t->color.a = 0.1f;
        rt::Canvas* own = t->object().GetComponentInParent<rt::Canvas>();
        // One above the mask's 9999, so the title shows on the dark screen. The mask's own canvas
        // is left out, since a title inside it needs no lift.
        if (own && own != transitionCanvas.get())
            own->sortOrder = 10000;
    }
    rt::Log::Info("SceneTransitionManager: 开始渐显效果");
    co_await rt::WaitUnscaled(0.1f);
    float elapsed = 0;
    const float d1 = 0.45f * T;
    while (elapsed < d1) {
        elapsed += rt::Time::unscaledDeltaTime();
        SetTextAlpha(0.1f + 0.6f * Ratio(elapsed, d1));
        co_await rt::NextFrame();
    }
    SetTextAlpha(0.7f);
    co_await rt::WaitUnscaled(0.6f);
    elapsed = 0;
    const float d2 = 0.4f * T;
    while (elapsed < d2) {
        elapsed += rt::Time::unscaledDeltaTime();
        SetMaskAlpha(1 - Ratio(elapsed, d2));
        SetTextAlpha(0.7f);
        co_await rt::NextFrame();
    }
    SetMaskAlpha(0);
    auto& settings = rt::SettingsStore::Instance();
    // Time restarts only if the stored value is 1; with no key or another value the game stays
    // stopped.
    bool resume = settings.HasKey("HasSeenTutorial") && settings.GetInt("HasSeenTutorial", 0) == 1;
    const bool keepPlayersPause = resume && IsPausedByPlayer();
    if (keepPlayersPause) {
        // Escape pressed while the screen was dark: the game stays paused under the
        // pause panel, and the title makes way for it.
        rt::Log::Info("SceneTransitionManager: 黑场消失，游戏保持玩家的暂停");
        HideText();
    } else {
        rt::Time::SetTimeScale(resume ? 1.0f : 0.0f);
        rt::Log::Info(std::string("SceneTransitionManager: 黑场消失，游戏") +
                      (resume ? "已恢复" : "保持暂停等待教程") + "，文字继续显示");
    }
    if (transitionText && !keepPlayersPause) {
        elapsed = 0;
        const float d3 = 0.3f * T;
        while (elapsed < d3) {
            // Checked again on each pass, because the label can be destroyed while the routine
            // waits for the next frame.
            if (!transitionText) {
                rt::Log::Warning("SceneTransitionManager: 过渡文字已销毁，停止渐隐");
                co_return;
            }
            if (IsPausedByPlayer())
                break; // the pause panel opened over the fading title
            // Scaled time on purpose of effect: while the time scale is 0 the title stays at 0.7,
            // and it begins to fade once time runs again.
            elapsed += rt::Time::deltaTime();
            SetTextAlpha(0.7f - 0.7f * Ratio(elapsed, d3));
            co_await rt::NextFrame();
        }
        // Reached after the pause break too, so the title is gone in both cases.
        if (auto* t = transitionText.get()) {
            t->color.a = 0;
            t->object().SetActive(false);
        }
    }
    rt::Log::Info("SceneTransitionManager: 渐显效果完成");
}

void SceneTransitionManager::OnSceneLoaded(const std::string& name) {
    // Any name containing gameSceneIdentifier counts: with "-", a scene called "1-2" gets the
    // entry fade and "Menu" does not.
    if (IsGameScene(name)) {
        rt::Log::Info("SceneTransitionManager: 检测到游戏场景 '" + name + "'，启动入场效果");
        StartEnterTransition();
    } else {
        rt::Log::Info("SceneTransitionManager: 检测到非游戏场景 '" + name + "'，关闭黑场");
        ForceCloseTransition();
    }
}

void SceneTransitionManager::ForceCloseTransition() {
    // A fade before the load may have left the time scale at 0, which would freeze the new scene.
    rt::Time::SetTimeScale(1);
    SetMaskAlpha(0);
    if (auto* t = transitionText.get())
        t->object().SetActive(false);
    rt::Log::Info("SceneTransitionManager: 已强制关闭过渡效果");
}

} // namespace game
