/*
 * Fits a Box2D polygon to the collider's size and the frame that Collider works out.
 */
#include "Runtime/Physics/BoxCollider.h"

#include "Runtime/Physics/Internal/Box2DConvert.h"

#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

void Fit(b2PolygonShape& shape, Vec2 size, Vec2 center, float angle, Vec2 scale, float minExtent) {
    // SetAsBox takes half extents: a size of 2 at scale -3 gives 3. minExtent keeps a size or
    // scale of zero from making a flat box.
    float hx = std::max(std::fabs(size.x * scale.x) * 0.5f, minExtent);
    float hy = std::max(std::fabs(size.y * scale.y) * 0.5f, minExtent);
    shape.SetAsBox(hx, hy, ToB2(center), angle);
}

} // namespace

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider::Refit(b2Shape& shape, const ShapeFrame& frame) const {
    Fit(static_cast<b2PolygonShape&>(shape), size_, frame.center, frame.angle, frame.scale, kMinExtent);
}

} // namespace rt
