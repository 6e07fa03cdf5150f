#pragma once
// What a solid contact callback receives: who was touched and where.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"

#include <array>

namespace rt {

class Collider;
class PhysicsBody;
class SceneObject;

struct ContactPoint {
    Vec2 point;           // world position
    Vec2 normal;          // unit vector from the receiving collider towards the other one
    float separation = 0; // negative while the shapes overlap
};

struct Collision {
    Ref<Collider> collider; // the receiving side's collider
    Ref<Collider> otherCollider;
    Ref<SceneObject> otherObject;
    Ref<PhysicsBody> otherBody; // empty when the other collider has no body of its own
    Vec2 relativeVelocity;      // the other body's velocity minus the receiving one's
    Vec2 normal;                // as in ContactPoint; (0, 0) when the contact has no points
    int contactCount = 0;       // 0 on contact end
    std::array<ContactPoint, 2> contacts{};

    Collider* other() const { return otherCollider.get(); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
};

} // namespace rt
