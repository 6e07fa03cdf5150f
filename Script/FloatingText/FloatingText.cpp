/*
 * Shows a short text over a point in the world: it grows and fades in while rising, holds, then
 * fades out and deactivates its object. Creation finds or adds the label, loads the style and
 * hides the text. Each show call sets text and colour, converts the world point to a canvas
 * position and starts one routine that drives alpha, scale and position. The object is meant for
 * reuse, so a new call stops an unfinished animation first.
 */
#include "Script/FloatingText/FloatingText.h"

#include "Runtime/Core/Format.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/FloatingText/FloatingTextStyle.h"

#include <algorithm>

namespace game {

void FloatingText::SetMainCamera(rt::Camera* camera) { mainCamera = camera; }

void FloatingText::WhenCreated() {
    if (!textComponent) {
        rt::TextLabel* label = GetComponent<rt::TextLabel>();
        if (!label)
            label = &object().AddComponent<rt::TextLabel>();
        textComponent = label;
    }
    // Style comes before hiding, because applying it may touch the label whose alpha and scale are
    // then set to 0.
    ApplyStyleConfig();
    SetAlpha(0);
    SetScale(0);
}

// Copies the values out of the style, so later edits to it take effect here only when this runs
// again. Without a style, the fixed values below overwrite whatever the fields held.
void FloatingText::ApplyStyleConfig() {
    if (const FloatingTextStyle* s = styleConfig.get()) {
        s->ApplyStyle(textComponent.get());
        moveSpeed = s->moveSpeed;
        fadeInDuration = s->fadeInDuration;
        fadeOutDuration = s->fadeOutDuration;
        displayDuration = s->displayDuration;
        scaleAnimationDuration = s->scaleAnimationDuration;
        scoreColor = s->scoreColor;
        satietyColor = s->satietyColor;
        customColor = s->customColor;
        enableFadeOutScale = s->enableFadeOutScale;
        fadeOutMinScale = s->fadeOutMinScale;
        fadeOutScaleCurve = s->fadeOutScaleCurve;
        enableSyncMovement = s->enableSyncMovement;
        fadeInMoveDistance = s->fadeInMoveDistance;
        fadeOutMoveDistance = s->fadeOutMoveDistance;
        fadeInMoveCurve = s->fadeInMoveCurve;
        fadeOutMoveCurve = s->fadeOutMoveCurve;
        return;
    }
    moveSpeed = 2;
    fadeInDuration = 0.3f;
    fadeOutDuration = 0.5f;
    displayDuration = 2;
    scaleAnimationDuration = 0.4f;
    scoreColor = {1, 0.8f, 0, 1};
    satietyColor = {0, 1, 0, 1};
    customColor = rt::Color::White();
    enableFadeOutScale = true;
    fadeOutMinScale = 0.3f;
    // The fade-out multiplies the text's scale by this curve, so it goes from full size down to
    // 0.3 of it.
    fadeOutScaleCurve = rt::EaseCurve::EaseInOut(0, 1, 1, 0.3f);
    enableSyncMovement = true;
    fadeInMoveDistance = 30;
    fadeOutMoveDistance = 70;
    fadeInMoveCurve = rt::EaseCurve::EaseInOut(0, 0, 1, 1);
    fadeOutMoveCurve = rt::EaseCurve::EaseInOut(0, 0, 1, 1);
}

void FloatingText::SetAlpha(float alpha) {
    if (auto* label = textComponent.get())
        label->color.a = alpha;
}

void FloatingText::SetScale(float scale) {
    if (auto* label = textComponent.get())
        label->transform().SetLocalScale({scale, scale, scale});
}

void FloatingText::ResetText() {
    // Routines stop first; one still running would write alpha, scale and position again on its
    // next step.
    StopAllRoutines();
    isAnimating = false;
    SetAlpha(0);
    SetScale(0);
    if (auto* label = textComponent.get())
        label->transform().SetLocalPosition({0, 0, 0});
}

void FloatingText::ShowScore(int scoreValue, rt::Vec3 worldPosition, float scaleMultiplier) {
    ShowText(rt::Format("+{0}", scoreValue), scoreColor, worldPosition, scaleMultiplier);
}

void FloatingText::ShowSatiety(int satietyValue, rt::Vec3 worldPosition, float scaleMultiplier) {
    ShowText(rt::Format("+{0}", satietyValue), satietyColor, worldPosition, scaleMultiplier);
}

void FloatingText::ShowText(const std::string& text, rt::Color color, rt::Vec3 worldPosition,
                            float scaleMultiplier) {
    // Two animations at once would both write the same label, so the older one ends here.
    if (isAnimating && animation)
        StopRoutine(animation);
    currentScaleMultiplier = scaleMultiplier;
    rt::TextLabel* label = textComponent.get();
    if (label) {
        label->SetText(text);
        label->color = color;
    }
    // A camera set through SetMainCamera takes precedence over the scene's main one.
    rt::Camera* cam = mainCamera ? mainCamera.get() : rt::Camera::Main();
    if (!cam) {
        // Handed out at scale 0, the text stays invisible until it is reused.
        rt::Log::Error("FloatingText: 未找到摄像机，无法转换世界坐标！");
        return;
    }
    rt::Vec3 screen = cam->WorldToScreenPoint(worldPosition);
    // The position must be set before the animation starts, since Animate takes the label's place
    // at that moment as its starting point. If no canvas or no canvas point is found, the text
    // animates from where it already stands.
    if (rt::Canvas* canvas = object().GetComponentInParent<rt::Canvas>(); canvas && label) {
        // The template is anchored at the canvas centre, so a point in the canvas's
        // own units is the element's anchored position.
        if (std::optional<rt::Vec2> local = canvas->ScreenToCanvasPoint(screen.xy()))
            rt::RectTransform::On(label->object()).SetAnchoredPosition(*local);
    }
    animation = StartRoutine(Animate());
}

rt::Routine FloatingText::Animate() {
    isAnimating = true;
    startTime = rt::Time::time();
    rt::RectTransform* rect = textComponent ? textComponent->GetComponent<rt::RectTransform>() : nullptr;
    if (!rect) {
        isAnimating = false;
        co_return;
    }
    // The label can be destroyed while the routine waits, so this reference and textComponent are
    // tested again after each wait before they are used.
    rt::Ref<rt::RectTransform> target(rect);
    // Start, end of the rise-in and end of the fade-out. With the default distances, a start at y
    // 0 gives A at 30 and B at 100.
    const rt::Vec2 S = rect->anchoredPosition();
    const rt::Vec2 A = S + rt::Vec2{0, fadeInMoveDistance};
    const rt::Vec2 B = A + rt::Vec2{0, fadeOutMoveDistance};
    startPosition = rt::Vec3(S);
    float t = 0;
    while (t < fadeInDuration) {
        if (!target || !textComponent) {
            isAnimating = false;
            co_return;
        }
        // Time advances before the curves are read, so the last step can pass the end: 0.31 of 0.3
        // seconds gives p of about 1.03. The movement share is clamped so the text doesn't
        // overshoot A.
        t += rt::Time::deltaTime();
        float p = t / fadeInDuration;
        SetScale(currentScaleMultiplier * scaleCurve->Evaluate(p));
        SetAlpha(alphaCurve->Evaluate(p));
        if (enableSyncMovement)
            target->SetAnchoredPosition(S + (A - S) * std::clamp(fadeInMoveCurve->Evaluate(p), 0.0f, 1.0f));
        co_await rt::NextFrame();
    }
    // Sets the exact resting values, whatever the last step left; with a fadeInDuration of 0 the
    // loop is skipped and the text appears at once.
    SetScale(currentScaleMultiplier);
    SetAlpha(1);
    co_await rt::WaitSeconds(displayDuration);
    if (!target || !textComponent) {
        isAnimating = false;
        co_return;
    }
    // Read back instead of assuming A, because the text is still at S when movement is switched
    // off.
    const rt::Vec2 F = target->anchoredPosition();
    t = 0;
    while (t < fadeOutDuration) {
        if (!target || !textComponent) {
            isAnimating = false;
            co_return;
        }
        t += rt::Time::deltaTime();
        float q = t / fadeOutDuration;
        SetAlpha(1 - q);
        if (enableFadeOutScale)
            SetScale(currentScaleMultiplier * fadeOutScaleCurve->Evaluate(q));
        // Moves from the actual resting place to B, so halfway along the curve from 30 to 100 the
        // text stands at 65.
        if (enableSyncMovement)
            target->SetAnchoredPosition(F + (B - F) * std::clamp(fadeOutMoveCurve->Evaluate(q), 0.0f, 1.0f));
        co_await rt::NextFrame();
    }
    isAnimating = false;
    // Reached only after a full run, 2.8 seconds with the default durations. Deactivating instead
    // of destroying keeps the object available for another show.
    object().SetActive(false);
}

} // namespace game
