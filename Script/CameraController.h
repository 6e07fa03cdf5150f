#pragma once
// Keeps the player fish in view: after every other frame update it works out
// where the camera should be (target plus offset, a dead zone the target may
// roam without moving the view, an optional frozen vertical axis), keeps the
// view inside the level and moves there at once or smoothly.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

namespace rt {
class Camera;
}

namespace game {

class CameraController final : public rt::Component {
public:
    rt::Ref<rt::SceneObject> target; // none at creation: the object tagged "Player"
    rt::Vec3 offset{0, 0, -10};
    float followSpeed = 5; // share of the remaining distance covered per second
    bool smoothFollow = true;
    bool ignoreYAxis = false;
    bool useDeadZone = true;
    float deadZoneWidth = 3;
    float deadZoneHeight = 2;
    bool showDeadZoneGizmos = true; // authoring display only
    bool useBoundaries = false;
    float minX = -10, maxX = 10, minY = -10, maxY = 10;

    void SetTarget(rt::SceneObject* newTarget) { target = newTarget; }
    void SetFollowSpeed(float speed) { followSpeed = speed; }
    void SetSmoothFollow(bool smooth) { smoothFollow = smooth; }
    void SetBoundaries(float minX, float maxX, float minY, float maxY);
    void DisableBoundaries() { useBoundaries = false; }
    void SetIgnoreYAxis(bool ignore) { ignoreYAxis = ignore; }
    void EnableYAxisIgnore() { ignoreYAxis = true; }
    void DisableYAxisIgnore() { ignoreYAxis = false; }
    void SetDeadZone(bool use, float width, float height);
    void EnableDeadZone(float width, float height) { SetDeadZone(true, width, height); }
    void DisableDeadZone() { useDeadZone = false; }
    void SetDeadZoneSize(float width, float height);
    void ResetToPosition(rt::Vec3 position);
    void SnapToPosition(rt::Vec3 position) { ResetToPosition(position); }
    rt::Vec3 GetTargetPosition() const { return targetPosition; }

protected:
    void WhenCreated() override;
    void OnStart() override;
    void LateFrame() override;

private:
    rt::Vec3 Goal(rt::Vec3 targetAt, rt::Vec3 cameraAt) const;
    rt::Vec3 KeepInside(rt::Vec3 goal) const;

    rt::Ref<rt::Camera> cam;
    rt::Vec3 targetPosition{};
};

} // namespace game
