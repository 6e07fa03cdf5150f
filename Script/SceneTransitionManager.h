#pragma once
// Darkens and clears the screen around scene changes, and holds the game still
// while the screen is dark.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Script/Shared/SceneFader.h"

#include <functional>
#include <string>
#include <tuple>

namespace rt {
class TextLabel;
class Image;
class Canvas;
class CanvasGroup;
} // namespace rt

namespace game {

class SceneTransitionManager final : public SceneFader {
public:
    using IndexedBases = std::tuple<SceneFader>;
    rt::Ref<rt::TextLabel> transitionText;
    rt::Color maskColor{0, 0, 0, 1};
    float fadeInDuration = 1.5f;
    float textFadeOutDuration = 2;
    bool enableTransition = true;
    std::string gameSceneIdentifier = "-";

    void StartFadeOut(std::function<void()> onComplete) override;
    void StartExitTransition(std::function<void()> onComplete);
    void StartEnterTransition();
    void StartFadeIn() { StartEnterTransition(); }
    void SetMaskColor(rt::Color color);
    void SetFadeInDuration(float duration);
    void SetEnableTransition(bool enable) { enableTransition = enable; }
    bool IsGameScene(const std::string& name) const {
        return name.find(gameSceneIdentifier) != std::string::npos;
    }
    float maskAlpha() const;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void InitializeTransitionCanvas();
    void OnSceneLoaded(const std::string& name);
    // The scene's game manager is paused by the player (Escape), not by a game over.
    bool IsPausedByPlayer() const;
    void ForceCloseTransition();
    void SetMaskAlpha(float alpha);
    void SetTextAlpha(float alpha);
    void HideText();
    rt::Routine FadeOut(std::function<void()> onComplete);
    rt::Routine ExitFade(std::function<void()> onComplete);
    rt::Routine EnterFade();

    rt::Ref<rt::Image> maskImage;
    rt::Ref<rt::Canvas> transitionCanvas;
    rt::Ref<rt::CanvasGroup> canvasGroup;
};

} // namespace game
