#pragma once
// Surface of a collider: how much it grips and how much it bounces. Box2D mixes two
// touching surfaces as sqrt(f1 * f2) for friction and max(b1, b2) for bounciness.

namespace rt {

struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool operator==(const PhysicsMaterial&) const = default;
};

} // namespace rt
