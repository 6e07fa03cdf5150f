#pragma once
// Sets the scale factor of the root canvas on the same object: a constant one, or
// one that follows the screen size relative to a reference resolution.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

namespace rt {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1; // ConstantPixelSize
    Vec2 referenceResolution{800, 600};
    // ScaleWithScreenSize: 0 follows the width ratio, 1 the height ratio; between
    // them the ratios are blended in log space, so 0.5 on a screen twice as wide and
    // half as high as the reference keeps the scale at 1.
    float matchWidthOrHeight = 0;

    float ScaleFactorFor(Vec2 screen) const;
};

} // namespace rt
