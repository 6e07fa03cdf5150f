#pragma once
// A collider's shape as Box2D takes it: a circle or a polygon. A fixture keeps a
// copy of its own; a trigger kept out of Box2D's broad phase keeps this one.
// Used by the physics sources only.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_polygon_shape.h>

#include <variant>

namespace rt {

class ColliderShape final {
public:
    explicit ColliderShape(bool round) {
        if (round)
            shape_.emplace<b2CircleShape>();
    }

    b2Shape& get() {
        return std::visit([](auto& s) -> b2Shape& { return s; }, shape_);
    }
    const b2Shape& get() const {
        return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape_);
    }

private:
    std::variant<b2PolygonShape, b2CircleShape> shape_;
};

// Whether the shape, placed at xf, comes within radius of center: the exact test of
// the overlap queries, without Box2D's polygon skin.
bool CircleOverlaps(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius);

// The box the overlap queries search for a circle.
b2AABB CircleBox(b2Vec2 center, float radius);

// Whether the shape, placed at xf, reaches into the axis-aligned box (its edges
// included), without Box2D's polygon skin: the box query's exact test.
bool BoxOverlaps(const b2Shape& shape, const b2Transform& xf, const b2AABB& box);

} // namespace rt
