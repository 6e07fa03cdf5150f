/*
 * Creates an object under def.parent, gives it an overlay canvas and a scaler that follows the
 * screen size, and copies the def's settings onto them. The canvas returned is a component of that
 * object.
 */
#include "Runtime/UI/ScreenCanvas.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasScaler.h"

namespace rt {

Canvas& CreateScreenCanvas(Scene& scene, const ScreenCanvasDef& def) {
    SceneObject& o = scene.CreateObject(def.name, def.parent);
    auto& canvas = o.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::ScreenOverlay;
    canvas.sortOrder = def.sortOrder;
    auto& scaler = o.AddComponent<CanvasScaler>();
    scaler.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = def.referenceResolution;
    scaler.matchWidthOrHeight = def.matchWidthOrHeight;
    return canvas;
}

} // namespace rt
