#pragma once
// A rectangle collider, size in the object's local units.
#include "Runtime/Physics/Collider.h"

#include <tuple>

namespace rt {

class BoxCollider final : public Collider {
public:
    using IndexedBases = std::tuple<Collider>;

    explicit BoxCollider(Vec2 size = {1, 1}, const ColliderDef& def = {}) : Collider(def), size_(size) {}

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

private:
    bool round() const override { return false; }
    void Refit(b2Shape& shape, const ShapeFrame& frame) const override;

    Vec2 size_;
};

} // namespace rt
