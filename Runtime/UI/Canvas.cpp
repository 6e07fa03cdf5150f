/*
 * Places canvases on the screen and in the world, and converts points between those spaces. Mode,
 * camera and scale are read from the root canvas, so a nested canvas gives the same answers as its
 * root. For screen canvases the mapping starts from the screen size and the scale factor; for
 * world canvases it starts from the root's own transform. DriveRootTransform writes the computed
 * placement of a screen canvas back into its transform.
 */
#include "Runtime/UI/Canvas.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/UI/CanvasScaler.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/UISystem.h"

#include <cmath>

namespace rt {

namespace {

// Puts the canvas origin at the screen's centre. On a 1920 x 1080 screen at scale 2, canvas point
// (100, 0) lands at (1160, 540).
Affine2 ScreenPlacement(float scale) {
    return Affine2::TRS({Screen::width() * 0.5f, Screen::height() * 0.5f}, 0, {scale, scale});
}

// Affine maps between world and screen for a camera at one depth (exact for the
// game's orthographic, unrotated cameras).
Affine2 WorldToScreen(const Camera& camera, float z) {
    // Three points fix an affine map: the image of the origin is the translation, and the
    // differences to the images of the unit steps are the axes.
    Vec3 o = camera.WorldToScreenPoint({0, 0, z});
    Vec3 x = camera.WorldToScreenPoint({1, 0, z});
    Vec3 y = camera.WorldToScreenPoint({0, 1, z});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

Affine2 ScreenToWorld(const Camera& camera, float depth) {
    Vec3 o = camera.ScreenToWorldPoint({0, 0, depth});
    Vec3 x = camera.ScreenToWorldPoint({1, 0, depth});
    Vec3 y = camera.ScreenToWorldPoint({0, 1, depth});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

// A canvas switched on or off: the layout finds root canvases by looking.
void LayoutStale() {
    if (Host::Exists())
        if (UISystem* ui = Host::Current().FindModule<UISystem>())
            ui->MarkLayoutStale();
}

} // namespace

void Canvas::WhenCreated() {
    RectTransform::On(object());
    if (Host::Exists())
        UISystem::Get(); // a canvas needs the UI's frame stages
}

void Canvas::WhenEnabled() { LayoutStale(); }
void Canvas::WhenDisabled() { LayoutStale(); }

RectTransform& Canvas::rectTransform() const { return RectTransform::On(object()); }

bool Canvas::isRootCanvas() const {
    for (const SceneObject* p = object().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>())
            return false;
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const SceneObject* p = object().parent(); p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>())
            root = c;
    return *root;
}

// Outside world space there is no fallback camera, so the result can be null.
const Camera* Canvas::viewCamera() const {
    const Canvas& root = rootCanvas();
    if (const Camera* cam = root.worldCamera.get())
        return cam;
    return root.renderMode == CanvasRenderMode::WorldSpace ? Camera::MainOrFirst() : nullptr;
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas()); }

// Climbs until a canvas sorts for itself or none is above it.
const Canvas& Canvas::batchCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const SceneObject* p = c->object().parent();
        const Canvas* up = p ? p->GetComponentInParent<Canvas>() : nullptr;
        if (!up)
            break;
        c = up;
    }
    return *c;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == CanvasRenderMode::WorldSpace)
        return 1;
    const auto* scaler = root.object().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled())
        return 1;
    float s =
        scaler->ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    // The floor keeps the factor finite and above zero, so ScreenRect can divide by it.
    return std::isfinite(s) && s > 1e-4f ? s : 1e-4f;
}

Rect Canvas::ScreenRect() const {
    float s = scaleFactor();
    float w = Screen::width() / s, h = Screen::height() / s;
    return {-w / 2, -h / 2, w, h};
}

Affine2 Canvas::CanvasToWorld() const {
    const Canvas& root = rootCanvas();
    switch (root.renderMode) {
    case CanvasRenderMode::ScreenOverlay:
        return ScreenPlacement(root.scaleFactor());
    case CanvasRenderMode::ScreenCamera:
        if (const Camera* cam = root.worldCamera.get())
            return ScreenToWorld(*cam, root.planeDistance) * ScreenPlacement(root.scaleFactor());
        return ScreenPlacement(root.scaleFactor());
    case CanvasRenderMode::WorldSpace:
        break;
    }
    return root.transform().WorldMatrix();
}

Affine2 Canvas::CanvasToScreen() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode != CanvasRenderMode::WorldSpace)
        return ScreenPlacement(root.scaleFactor());
    const Camera* cam = root.viewCamera();
    if (!cam)
        return root.transform().WorldMatrix(); // no camera: world units are pixels
    return WorldToScreen(*cam, root.transform().position().z) * root.transform().WorldMatrix();
}

std::optional<Vec2> Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    if (isRootCanvas()) {
        Affine2 m = CanvasToScreen();
        // A flattened canvas has no inverse. A screen canvas at the smallest scale, 1e-4, has a
        // determinant of about 1e-8 and still passes.
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f)
            return std::nullopt;
        return m.Inverse().Apply(screen);
    }
    return rectTransform().ScreenToLocalPoint(screen);
}

// Does nothing for nested and world-space canvases, whose transforms are not derived from the
// screen. Position and scale are written only when they differ from the values already there.
void Canvas::DriveRootTransform() const {
    if (!isRootCanvas() || renderMode == CanvasRenderMode::WorldSpace)
        return;
    Affine2 m = CanvasToWorld();
    Vec2 origin = m.Apply({0, 0});
    float scale = m.ApplyVector({1, 0}).Length();
    Transform& t = transform();
    Vec3 p = t.position();
    float z = p.z;
    if (const Camera* cam = renderMode == CanvasRenderMode::ScreenCamera ? worldCamera.get() : nullptr)
        z = cam->transform().position().z + planeDistance;
    if (p.x != origin.x || p.y != origin.y || p.z != z)
        t.SetPosition(Vec3(origin, z));
    float parentScale = 1;
    if (const SceneObject* parent = object().parent())
        parentScale = parent->transform().lossyScale().x;
    // Divides out the parent's scale so that the world scale comes out right: a scale of 2 under a
    // parent of 0.5 needs a local 4. A parent scale near zero is left out to avoid dividing by it.
    float local = std::fabs(parentScale) > 1e-6f ? scale / parentScale : scale;
    Vec3 s = t.localScale();
    if (s.x != local || s.y != local)
        t.SetLocalScale({local, local, s.z});
}

} // namespace rt
