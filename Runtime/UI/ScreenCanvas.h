#pragma once
// The screen canvas every part of the game draws its UI on: drawn over the screen,
// scaled with the screen from a 1920 x 1080 reference, blended halfway between
// the width and height ratios so phones in either orientation keep their layout.
#include "Runtime/Core/Math.h"

#include <string>

namespace rt {

class Canvas;
class Scene;
class SceneObject;

struct ScreenCanvasDef {
    std::string name = "Canvas";
    int sortOrder = 0;
    SceneObject* parent = nullptr; // a root object when null
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f;
};

// A new object holding the canvas and its scaler.
Canvas& CreateScreenCanvas(Scene& scene, const ScreenCanvasDef& def);

} // namespace rt
