#include "Runtime/UI/Canvas.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Input/Input.h"
#include "Runtime/UI/CanvasScaler.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/UISystem.h"

#include <cmath>

namespace rt {

namespace {

Affine2 ScreenPlacement(float scale) {
    return Affine2::TRS({Screen::width() * 0.5f, Screen::height() * 0.5f}, 0, {scale, scale});
}

// World to screen pixels for the main camera; identity until a camera exists.
Affine2 WorldToScreen(const Camera* /*camera*/) {
    return {};
}
Affine2 ScreenToWorld(const Camera* /*camera*/) {
    return {};
}

} // namespace

void Canvas::WhenCreated() {
    RectTransform::On(object());
    if (Host::Exists()) UISystem::Get(); // a canvas needs the UI's frame stages
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::On(object());
}

bool Canvas::isRootCanvas() const {
    for (const SceneObject* p = object().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const SceneObject* p = object().parent(); p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>()) root = c;
    return *root;
}

Canvas& Canvas::rootCanvas() {
    return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas());
}

const Canvas& Canvas::batchCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const SceneObject* p = c->object().parent();
        const Canvas* up = p ? p->GetComponentInParent<Canvas>() : nullptr;
        if (!up) break;
        c = up;
    }
    return *c;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode == CanvasRenderMode::WorldSpace) return 1;
    const auto* scaler = root.object().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    float s =
        scaler->ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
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
        return ScreenToWorld(nullptr) * ScreenPlacement(root.scaleFactor());
    case CanvasRenderMode::WorldSpace:
        break;
    }
    return root.transform().WorldMatrix();
}

Affine2 Canvas::CanvasToScreen() const {
    const Canvas& root = rootCanvas();
    if (root.renderMode != CanvasRenderMode::WorldSpace) return ScreenPlacement(root.scaleFactor());
    return WorldToScreen(nullptr) * root.transform().WorldMatrix();
}

std::optional<Vec2> Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    if (isRootCanvas()) {
        Affine2 m = CanvasToScreen();
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return std::nullopt;
        return m.Inverse().Apply(screen);
    }
    return rectTransform().ScreenToLocalPoint(screen);
}

void Canvas::DriveRootTransform() const {
    if (!isRootCanvas() || renderMode == CanvasRenderMode::WorldSpace) return;
    Affine2 m = CanvasToWorld();
    Vec2 origin = m.Apply({0, 0});
    float scale = m.ApplyVector({1, 0}).Length();
    Transform& t = transform();
    Vec3 p = t.position();
    if (p.x != origin.x || p.y != origin.y) t.SetPosition(Vec3(origin, p.z));
    float parentScale = 1;
    if (const SceneObject* parent = object().parent()) parentScale = parent->transform().lossyScale().x;
    float local = std::fabs(parentScale) > 1e-6f ? scale / parentScale : scale;
    Vec3 s = t.localScale();
    if (s.x != local || s.y != local) t.SetLocalScale({local, local, s.z});
}

} // namespace rt
