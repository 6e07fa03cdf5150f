/*
 * The life of a text is driven from outside: the manager takes it from the pool, activates it,
 * calls ResetText, starts one of the Show methods and returns the text once the animation time has
 * passed. The style object is shared with the manager and may serve many texts, so a change to it
 * reaches each text that holds it.
 */
#pragma once
// One pooled text over the game world: placed over a world point, it grows in
// while fading in and rising, holds, then fades out while rising and shrinking.
#include "Runtime/Animation/EaseCurve.h"
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

#include <memory>
#include <string>

namespace rt {
class TextLabel;
class Camera;
} // namespace rt

namespace game {

class FloatingTextStyle;

class FloatingText final : public rt::Component {
public:
    rt::Ref<rt::TextLabel> textComponent;
    std::shared_ptr<FloatingTextStyle> styleConfig;
    std::shared_ptr<rt::EaseCurve> scaleCurve = rt::EaseCurve::EaseInOut(0, 0.5f, 1, 1);
    std::shared_ptr<rt::EaseCurve> alphaCurve = rt::EaseCurve::EaseInOut(0, 0, 1, 1);
    float moveSpeed = 2;
    // Together with fadeOutDuration and displayDuration this gives 0.3 + 0.5 + 2 = 2.8 seconds,
    // the time the manager assumes when it has no style; keep the two in step.
    float fadeInDuration = 0.3f;
    float fadeOutDuration = 0.5f;
    float displayDuration = 2;
    float scaleAnimationDuration = 0.4f;
    rt::Color scoreColor{1, 0.8f, 0, 1};
    rt::Color satietyColor{0, 1, 0, 1};
    rt::Color customColor{1, 1, 1, 1};
    bool enableFadeOutScale = true;
    float fadeOutMinScale = 0.3f;
    // Null until assigned, like the two move curves below; the style class creates default curves
    // for all three.
    std::shared_ptr<rt::EaseCurve> fadeOutScaleCurve;
    bool enableSyncMovement = true;
    float fadeInMoveDistance = 30;
    float fadeOutMoveDistance = 70;
    std::shared_ptr<rt::EaseCurve> fadeInMoveCurve;
    std::shared_ptr<rt::EaseCurve> fadeOutMoveCurve;
    rt::Ref<rt::Camera> mainCamera;

    void ShowScore(int scoreValue, rt::Vec3 worldPosition, float scaleMultiplier);
    void ShowSatiety(int satietyValue, rt::Vec3 worldPosition, float scaleMultiplier);
    void ShowText(const std::string& text, rt::Color color, rt::Vec3 worldPosition, float scaleMultiplier);
    void ResetText();
    void UpdateStyleConfig() { ApplyStyleConfig(); }
    void SetMainCamera(rt::Camera* camera);
    bool IsAnimating() const { return isAnimating; }

protected:
    void WhenCreated() override;

private:
    void ApplyStyleConfig();
    void SetAlpha(float alpha);
    void SetScale(float scale);
    rt::Routine Animate();

    rt::Vec3 startPosition;
    float startTime = 0;
    bool isAnimating = false;
    float currentScaleMultiplier = 1;
    rt::RoutineHandle animation;
};

} // namespace game
