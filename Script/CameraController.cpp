#include "Script/CameraController.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Render/Camera.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Below the lower limit wins over above the upper one, so a level narrower than
// the view settles on the lower limit for goals left of it and the upper one else.
float Limit(float v, float lower, float upper) {
    if (v < lower)
        return lower;
    if (v > upper)
        return upper;
    return v;
}

// Moves a view centre just far enough that the target sits on the zone's edge.
float Follow(float centre, float targetAt, float zoneSize) {
    float d = targetAt - centre;
    float half = zoneSize / 2;
    if (std::fabs(d) <= half)
        return centre;
    return centre + d - (d >= 0 ? half : -half);
}

} // namespace

void CameraController::WhenCreated() {
    cam = GetComponent<rt::Camera>();
    if (!cam) {
        rt::Log::Error("CameraController需要Camera组件!");
        SetEnabled(false);
        return;
    }
    if (!target) {
        rt::SceneObject* player = object().scene().FindWithTag("Player");
        rt::Log::Info("找玩家");
        if (player) {
            target = player;
            rt::Log::Info("找到玩家");
        }
    }
}

void CameraController::OnStart() {
    if (rt::SceneObject* t = target.get())
        transform().SetPosition(t->transform().position() + offset);
}

void CameraController::LateFrame() {
    rt::SceneObject* t = target.get();
    if (!t)
        return;
    const rt::Vec3 camAt = transform().position();
    rt::Vec3 goal = Goal(t->transform().position(), camAt);
    if (useBoundaries)
        goal = KeepInside(goal);
    targetPosition = goal;
    if (smoothFollow) {
        float k = std::clamp(followSpeed * rt::Time::deltaTime(), 0.0f, 1.0f);
        transform().SetPosition(camAt + (goal - camAt) * k);
    } else {
        transform().SetPosition(goal);
    }
}

rt::Vec3 CameraController::Goal(rt::Vec3 T, rt::Vec3 P) const {
    if (!useDeadZone)
        return {T.x + offset.x, ignoreYAxis ? P.y : T.y + offset.y, T.z + offset.z};
    // The view's centre is where the camera looks, the offset taken away.
    float qx = Follow(P.x - offset.x, T.x, deadZoneWidth);
    float qy = P.y - offset.y;
    if (!ignoreYAxis)
        qy = Follow(qy, T.y, deadZoneHeight);
    // The depth stays: the dead zone only works in the plane of the level.
    return {qx + offset.x, qy + offset.y, P.z};
}

rt::Vec3 CameraController::KeepInside(rt::Vec3 goal) const {
    const rt::Camera* c = cam.get();
    if (!c)
        return goal;
    const float h = c->orthographicSize;
    const float w = h * c->aspect();
    goal.x = Limit(goal.x, minX + w, maxX - w);
    goal.y = Limit(goal.y, minY + h, maxY - h);
    return goal;
}

void CameraController::SetBoundaries(float minX_, float maxX_, float minY_, float maxY_) {
    minX = minX_;
    maxX = maxX_;
    minY = minY_;
    maxY = maxY_;
    useBoundaries = true;
}

void CameraController::SetDeadZone(bool use, float width, float height) {
    useDeadZone = use;
    SetDeadZoneSize(width, height);
}

void CameraController::SetDeadZoneSize(float width, float height) {
    deadZoneWidth = width;
    deadZoneHeight = height;
}

void CameraController::ResetToPosition(rt::Vec3 position) {
    targetPosition = position + offset;
    transform().SetPosition(targetPosition);
}

} // namespace game
