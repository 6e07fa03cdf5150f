#pragma once
// The root of a tree of UI elements. A root canvas decides how its tree reaches
// the screen: laid over the screen (overlay), over the screen through a camera, or
// placed in the world like a sprite. Canvases nested in another canvas's tree are
// laid out as ordinary elements; they draw with their parent unless they set
// overrideSorting, in which case their sortOrder places them among all canvases.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Transform.h"

#include <optional>

namespace rt {

class Camera;
class RectTransform;

enum class CanvasRenderMode {
    ScreenOverlay, // drawn over everything after the cameras, in screen pixels
    ScreenCamera,  // laid out over the screen, placed in the world in front of worldCamera
    WorldSpace,    // a rectangle in the world (the object's transform), seen by the main camera
};

class Canvas final : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
    int sortOrder = 0;            // higher draws later (on top) and takes the pointer first
    bool overrideSorting = false; // nested canvases: draw on their own by sortOrder
    Ref<Camera> worldCamera;      // ScreenCamera: the camera; WorldSpace: none = the main camera
    float planeDistance = 10;     // ScreenCamera: how far in front of its camera the canvas sits

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // The canvas whose draw batch this one belongs to: itself when it is a root or
    // overrides sorting, else its parent canvas's.
    const Canvas& batchCanvas() const;
    CanvasRenderMode mode() const { return rootCanvas().renderMode; }
    int effectiveSortOrder() const { return batchCanvas().sortOrder; }

    // The camera a world-space or screen-camera canvas is seen through (null: none).
    const Camera* viewCamera() const;
    // Screen pixels per canvas unit, from the root's CanvasScaler (1 without one).
    float scaleFactor() const;
    // The rect of a root screen canvas: the screen divided by the scale factor, pivot centred.
    Rect ScreenRect() const;

    // Root-canvas-local (canvas units) to world: screen pixels for an overlay canvas.
    Affine2 CanvasToWorld() const;
    // Root-canvas-local to screen pixels (origin bottom-left).
    Affine2 CanvasToScreen() const;
    // A screen point in this canvas's own local units (relative to its pivot).
    std::optional<Vec2> ScreenToCanvasPoint(Vec2 screen) const;

    RectTransform& rectTransform() const;

    // Writes a root screen canvas's transform (centre of the screen, scale factor) so
    // that its world scale and position match how it is drawn.
    void DriveRootTransform() const;

protected:
    void WhenCreated() override;
    // The layout finds root canvases by looking, and has to look again.
    void WhenEnabled() override;
    void WhenDisabled() override;
};

} // namespace rt
