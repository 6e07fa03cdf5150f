/*
 * Decides whether a collider's shape truly reaches a query's circle or box, by measuring the gap
 * between the bare shapes with b2Distance. Radii are left out of that distance, so a polygon
 * counts without its skin, and a circle, measured as its centre point, gets its radius back
 * through the reach.
 */
#include "Runtime/Physics/Internal/ColliderShape.h"

#include <box2d/b2_distance.h>

namespace rt {

bool CircleOverlaps(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius) {
    b2CircleShape point;
    point.m_radius = 0;
    b2DistanceInput in;
    in.proxyA.Set(&point, 0);
    in.proxyB.Set(&shape, 0);
    in.transformA.Set(center, 0);
    in.transformB = xf;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    // A query of radius 1 reaches 1.5 between centres for a circle of radius 0.5. For a polygon it
    // reaches 1, and a centre inside the polygon is at distance 0.
    float reach = radius + (shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f);
    return out.distance <= reach;
}

bool BoxOverlaps(const b2Shape& shape, const b2Transform& xf, const b2AABB& box) {
    b2PolygonShape area;
    const b2Vec2 half = 0.5f * (box.upperBound - box.lowerBound);
    area.SetAsBox(half.x, half.y, box.GetCenter(), 0);
    area.m_radius = 0;
    b2DistanceInput in;
    in.proxyA.Set(&area, 0);
    in.proxyB.Set(&shape, 0);
    in.transformA.SetIdentity();
    in.transformB = xf;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    const float reach = shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
    return out.distance <= reach;
}

b2AABB CircleBox(b2Vec2 center, float radius) {
    b2AABB box;
    box.lowerBound = center - b2Vec2(radius, radius);
    box.upperBound = center + b2Vec2(radius, radius);
    return box;
}

} // namespace rt
