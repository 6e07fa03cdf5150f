/*
 * Holds plain public data that the manager and its texts share through shared pointers. The
 * manager reads offsets, delays, scale factors and durations from it by type and can overwrite
 * timing and colours while texts are on screen. ApplyStyle covers only the label's properties;
 * movement, fading and scaling values are for the animation.
 */
#pragma once
// The stored look and timing shared by all floating texts.
#include "Runtime/Animation/EaseCurve.h"
#include "Runtime/Core/Math.h"
#include "Script/FloatingText/FloatingTextType.h"

#include <memory>
#include <string>

namespace rt {
class TextLabel;
}

namespace game {

class FloatingTextStyle final {
public:
    static constexpr const char* kAssetName = "FloatingTextStyle";

    std::string fontAsset; // empty: keep the label's font
    float fontSize = 24;
    int fontStyle = 1; // 1 = bold, 2 = italic, 3 = both
    float characterSpacing = 0;
    float lineSpacing = 0;
    float wordSpacing = 0;
    rt::Color scoreColor{1, 0.8f, 0, 1};
    rt::Color satietyColor{0, 1, 0, 1};
    rt::Color customColor{1, 1, 1, 1};
    bool enableOutline = true;
    rt::Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0.2f; // a share of the font size
    bool enableShadow = false;
    rt::Color shadowColor{0, 0, 0, 0.5f};
    rt::Vec2 shadowOffset{2, -2};
    float moveSpeed = 2;
    // The manager adds this to the fade-out and display durations to decide when a text returns to
    // the pool, so lengthening any of the three also keeps texts in use longer.
    float fadeInDuration = 0.3f;
    float fadeOutDuration = 0.5f;
    float displayDuration = 2;
    float scaleAnimationDuration = 0.4f;
    bool enableFadeOutScale = true;
    float fadeOutMinScale = 0.3f;
    // The last argument equals the default fadeOutMinScale; the two are separate values, and
    // changing one does not change the other.
    std::shared_ptr<rt::EaseCurve> fadeOutScaleCurve = rt::EaseCurve::EaseInOut(0, 1, 1, 0.3f);
    bool enableSyncMovement = true;
    float fadeInMoveDistance = 30;
    float fadeOutMoveDistance = 70;
    std::shared_ptr<rt::EaseCurve> fadeInMoveCurve = rt::EaseCurve::EaseInOut(0, 0, 1, 1);
    std::shared_ptr<rt::EaseCurve> fadeOutMoveCurve = rt::EaseCurve::EaseInOut(0, 0, 1, 1);
    float scoreScaleMultiplier = 1.2f;
    float satietyScaleMultiplier = 1;
    float customScaleMultiplier = 1;
    // Also used for custom texts, as is scoreRandomOffsetRange.
    rt::Vec3 scoreOffsetFromPlayer{0, 1, 0};
    rt::Vec3 satietyOffsetFromPlayer{0, 1.5f, 0};
    float scoreRandomOffsetRange = 0.5f;
    float satietyRandomOffsetRange = 0.3f;
    float scoreDisplayDelay = 0;
    // A satiety text waits 0.2 second by default, so it follows a score text requested at the same
    // moment.
    float satietyDisplayDelay = 0.2f;

    void ApplyStyle(rt::TextLabel* textComponent) const;
    rt::Color GetColor(FloatingTextType type) const;
    void SetColor(FloatingTextType type, rt::Color color);
    float GetScaleMultiplier(FloatingTextType type) const;
    rt::Vec3 GetOffset(FloatingTextType type) const;
    float GetRandomOffsetRange(FloatingTextType type) const;
    float GetDisplayDelay(FloatingTextType type) const;
};

} // namespace game
