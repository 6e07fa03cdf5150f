/*
 * Converts points between screen, viewport and world space, and picks a scene's camera. The
 * conversions between screen and world go through viewport space, and the scale comes from half
 * the view's height at the point's distance. Position, viewport and target size are read afresh on
 * each call, so a result holds only until one of them changes.
 */
#include "Runtime/Render/Camera.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Input/Screen.h"

#include <cmath>

namespace rt {

const char* ToString(CameraClear mode) {
    switch (mode) {
    case CameraClear::SolidColor:
        return "SolidColor";
    case CameraClear::DepthOnly:
        return "DepthOnly";
    case CameraClear::Nothing:
        return "Nothing";
    }
    return "?";
}

int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::HalfHeightAt(float distance) const {
    // An orthographic view is equally large at every distance, while a perspective one grows with
    // it: 60 degrees at distance 10 gives 10 * tan(30°), about 5.77.
    if (orthographic)
        return orthographicSize;
    return distance * std::tan(fieldOfView * 0.5f * kDegToRad);
}

Rect Camera::ViewRect(float distance) const {
    const float hh = HalfHeightAt(distance), hw = hh * aspect();
    const Vec3 c = transform().position();
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const float hh = HalfHeightAt(v.z), hw = hh * aspect();
    const Vec3 c = transform().position();
    // With a half width of 8, viewport x 0.75 lands (0.75 - 0.5) * 2 * 8 = 4 units right of the
    // camera.
    return {c.x + (v.x - 0.5f) * 2 * hw, c.y + (v.y - 0.5f) * 2 * hh, c.z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 c = transform().position();
    const float distance = world.z - c.z;
    const float hh = HalfHeightAt(distance), hw = hh * aspect();
    // A perspective view has no height at the camera's own z; the centre is returned there instead
    // of dividing by zero.
    if (std::fabs(hh) < 1e-12f || std::fabs(hw) < 1e-12f)
        return {0.5f, 0.5f, distance};
    return {(world.x - c.x) / (2 * hw) + 0.5f, (world.y - c.y) / (2 * hh) + 0.5f, distance};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect r = pixelRect();
    // A viewport without width or height maps to its middle on that axis, again to avoid dividing
    // by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.5f, r.height > 0 ? (s.y - r.y) / r.height : 0.5f, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Camera* Camera::Main() {
    if (!Scene::Exists())
        return nullptr;
    // The first match in FindAll's order wins; depth plays no part in the choice.
    for (Camera* c : Scene::Current().FindAll<Camera>())
        if (c->enabled() && c->object().CompareTag(kMainTag))
            return c;
    return nullptr;
}

Camera* Camera::First() {
    if (!Scene::Exists())
        return nullptr;
    for (Camera* c : Scene::Current().FindAll<Camera>())
        if (c->enabled())
            return c;
    return nullptr;
}

Camera* Camera::MainOrFirst() {
    Camera* c = Main();
    return c ? c : First();
}

} // namespace rt
