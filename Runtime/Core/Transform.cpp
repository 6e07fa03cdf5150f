/*
 * Stores local values and works out world ones on demand by walking up the parents, so a world
 * read costs more the deeper the object sits. World setters convert into the parent's space first.
 * The setters note a change on the owner when the value differs, then notify the observer. World
 * xy goes through matrices, while z and rotation are plain sums along the chain.
 */
#include "Runtime/Core/Transform.h"

#include "Runtime/Core/Scene.h"

#include <cmath>

namespace rt {

// The right-hand matrix applies first, which is why WorldMatrix puts the parent on the left.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A zero x or y scale has no inverse. The identity comes back instead, so SetPosition then
    // stores world xy as local xy.
    if (std::fabs(det) < 1e-12f)
        return {};
    float inv = 1.0f / det;
    Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The translation is negated and run through the inverted linear part: scale 2 with tx 6 gives
    // a = 0.5 and tx = -3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

void Transform::SetLocalPosition(Vec3 p) {
    if (p != localPosition_)
        owner_.NoteChange();
    localPosition_ = p;
    // Runs even when the value is unchanged, so the observer hears of repeated writes too.
    Moved();
}

void Transform::SetLocalRotation(float degrees) {
    if (degrees != localRotation_)
        owner_.NoteChange();
    localRotation_ = degrees;
    Moved();
}

void Transform::SetLocalScale(Vec3 s) {
    if (s != localScale_)
        owner_.NoteChange();
    localScale_ = s;
    Moved();
}

Affine2 Transform::WorldMatrix() const {
    Affine2 local = Affine2::TRS(localPosition_.xy(), localRotation_, localScale_.xy());
    if (SceneObject* p = owner_.parent())
        return p->transform().WorldMatrix() * local;
    return local;
}

float Transform::worldZ() const {
    float z = localPosition_.z;
    for (SceneObject* p = owner_.parent(); p; p = p->parent())
        z += p->transform().localPosition_.z;
    return z;
}

Vec3 Transform::position() const {
    if (!owner_.parent())
        return localPosition_;
    Vec2 xy = owner_.parent()->transform().WorldMatrix().Apply(localPosition_.xy());
    return {xy.x, xy.y, worldZ()};
}

float Transform::rotation() const {
    float r = localRotation_;
    // The sum is not wrapped: 350 under a parent at 20 gives 370.
    for (SceneObject* p = owner_.parent(); p; p = p->parent())
        r += p->transform().localRotation_;
    return r;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (SceneObject* p = owner_.parent(); p; p = p->parent())
        s = Vec3::Scale(s, p->transform().localScale_);
    return s;
}

void Transform::SetPosition(Vec3 p) {
    Vec3 local = p;
    if (SceneObject* parent = owner_.parent()) {
        // Under a parent at x 10 with scale 2, world x 14 becomes local x 2.
        Vec2 xy = parent->transform().WorldMatrix().Inverse().Apply(p.xy());
        local = {xy.x, xy.y, p.z - parent->transform().worldZ()};
    }
    if (local != localPosition_)
        owner_.NoteChange();
    localPosition_ = local;
    Moved();
}

void Transform::SetRotation(float degrees) {
    float parentRotation = owner_.parent() ? owner_.parent()->transform().rotation() : 0.0f;
    const float local = degrees - parentRotation;
    if (local != localRotation_)
        owner_.NoteChange();
    localRotation_ = local;
    Moved();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 xy = WorldMatrix().Apply(local.xy());
    return {xy.x, xy.y, worldZ() + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 xy = WorldMatrix().Inverse().Apply(world.xy());
    return {xy.x, xy.y, world.z - worldZ()};
}

Vec2 Transform::right() const {
    float r = rotation() * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Transform::up() const {
    float r = rotation() * kDegToRad;
    return {-std::sin(r), std::cos(r)};
}

void Transform::SetWorldPoseFromPhysics(Vec2 p, float degrees) {
    if (!owner_.parent()) {
        // Runs for every moving body on every physics step: the root case is the common one.
        owner_.NoteChange();
        // Writing the fields directly skips Moved, so the observer is not called; z is kept.
        localPosition_ = {p.x, p.y, localPosition_.z};
        localRotation_ = degrees;
        return;
    }
    // The setters below call Moved, so the observer is taken off meanwhile; otherwise the
    // simulated pose would be reported as a move from code.
    TransformObserver* saved = observer_;
    observer_ = nullptr;
    SetPosition(Vec3(p, position().z));
    SetRotation(degrees);
    observer_ = saved;
}

void Transform::Moved() {
    if (observer_)
        observer_->TransformMovedFromCode();
}

} // namespace rt
