/*
 * Fits a Box2D circle to the collider's radius and the frame that Collider works out.
 */
#include "Runtime/Physics/CircleCollider.h"

#include "Runtime/Physics/Internal/Box2DConvert.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

void Fit(b2CircleShape& shape, float radius, Vec2 center, Vec2 scale, float minExtent) {
    // The shape has to stay round, so one scale is picked: a radius of 0.5 at scale (2, -4)
    // becomes 2.
    shape.m_radius =
        std::max(std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y)), minExtent);
    shape.m_p = ToB2(center);
}

} // namespace

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider::Refit(b2Shape& shape, const ShapeFrame& frame) const {
    Fit(static_cast<b2CircleShape&>(shape), radius_, frame.center, frame.scale, kMinExtent);
}

} // namespace rt
