#pragma once
// A circle collider; its radius scales with the larger of the object's x and y scale.
#include "Runtime/Physics/Collider.h"

#include <tuple>

namespace rt {

class CircleCollider final : public Collider {
public:
    using IndexedBases = std::tuple<Collider>;

    explicit CircleCollider(float radius = 0.5f, const ColliderDef& def = {})
        : Collider(def), radius_(radius) {}

    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    bool round() const override { return true; }
    void Refit(b2Shape& shape, const ShapeFrame& frame) const override;

    float radius_;
};

} // namespace rt
