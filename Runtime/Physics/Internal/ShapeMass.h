#pragma once
// The mass data Box2D gives a body for a set of shapes, worked out by Box2D itself: a
// body in a world of its own takes them as fixtures for a moment. A trigger kept out
// of Box2D's broad phase has no fixture on its body, yet weighs in the body's mass
// (its centre and inertia) as its fixture did. Used by the physics sources only.
#include <box2d/b2_shape.h>

#include <memory>
#include <vector>

class b2Body;
class b2Fixture;
class b2World;

namespace rt {

class ShapeMass final {
public:
    ShapeMass();
    ~ShapeMass();

    // The shapes in the order their body took them.
    b2MassData Of(const std::vector<const b2Shape*>& shapes, bool fixedRotation);

private:
    std::unique_ptr<b2World> world_;
    b2Body* body_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
};

} // namespace rt
