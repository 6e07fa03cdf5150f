#pragma once
// Position, rotation (degrees about z) and scale of a scene object, local to its
// parent, with conversions to and from world space.
#include "Runtime/Core/Math.h"

namespace rt {

class SceneObject;

// A 2D affine matrix [a c tx; b d ty] for the xy plane; z passes through as an offset.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

// Notified when a transform is moved from code, so a physics body can follow at once.
class TransformObserver {
public:
    virtual void TransformMovedFromCode() = 0;

protected:
    ~TransformObserver() = default;
};

class Transform final {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    float rotation() const; // world rotation in degrees
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetPosition(Vec2 p) { SetPosition(Vec3(p, position().z)); }
    void SetRotation(float degrees);
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec2 right() const; // the local x axis in world space, unit length
    Vec2 up() const;

    Affine2 WorldMatrix() const;
    float worldZ() const;

    SceneObject& owner() const { return owner_; }

    // Used by the physics layer to write simulated poses without echoing them back.
    void SetWorldPoseFromPhysics(Vec2 position, float degrees);
    void SetObserver(TransformObserver* observer) { observer_ = observer; }

private:
    void Moved();

    SceneObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    TransformObserver* observer_ = nullptr;
};

} // namespace rt
