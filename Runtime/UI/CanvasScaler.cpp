/*
 * Turns the screen size into canvas scale.
 */
#include "Runtime/UI/CanvasScaler.h"

#include <cmath>

namespace rt {

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return scaleFactor;
    // The logarithms below need positive ratios.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    float w = std::log2(screen.x / referenceResolution.x);
    float h = std::log2(screen.y / referenceResolution.y);
    // Ratios 4 and 1 at match 0.5: logs 2 and 0 blend to 1, giving 2.
    return std::exp2(Lerp(w, h, matchWidthOrHeight));
}

} // namespace rt
