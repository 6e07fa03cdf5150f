#pragma once
// Where every collider in the world sits, by layer: the trigger colliders of layers
// that do not meet themselves in one TriggerTree per layer, every other collider in
// Box2D (listed here too, so the pairs with the trees can be found from the smaller
// side). Used by the physics sources only.
#include "Runtime/Physics/Internal/TriggerTree.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class Collider;

class TriggerLayers final {
public:
    static constexpr int kLayers = 32;
    static constexpr int kAnyLayer = kLayers; // the list of colliders on a layer outside 0..31

    // The tree of a layer 0..31, or null while it has never held a collider.
    TriggerTree* tree(int layer) const { return trees_[static_cast<std::size_t>(layer)].get(); }
    bool empty() const { return inTrees_ == 0; }
    std::size_t count() const { return inTrees_; }

    void AddToTree(Collider& collider, b2Body& body, const ColliderShape& shape);
    void RemoveFromTree(Collider& collider);
    TriggerTree::Entry& entry(const Collider& collider) const;
    // Whether the collider has an entry in a tree now (not only on its way in or out).
    bool Holds(const Collider& collider) const;
    void Refresh(const Collider& collider) const;
    // After the collider's shape was refitted.
    void Reshaped(const Collider& collider) const;

    // Colliders with a fixture, by the list of their layer.
    static int ListOf(int layer);
    const std::vector<Collider*>& listed(int list) const { return lists_[static_cast<std::size_t>(list)]; }
    void List(Collider& collider);
    void Unlist(Collider& collider);

    void RefreshMoving() const;

    // Entries in the trees of the layers in mask whose shape overlaps the circle, by
    // layer, each tree in its own order; the first only when firstOnly.
    void OverlapCircle(b2Vec2 center, float radius, std::uint32_t mask, bool firstOnly,
                       std::vector<Collider*>& found) const;
    // The same for an axis-aligned box, every one.
    void OverlapBox(const b2AABB& box, std::uint32_t mask, std::vector<Collider*>& found) const;

private:
    std::array<std::unique_ptr<TriggerTree>, kLayers> trees_;
    std::array<std::vector<Collider*>, kLayers + 1> lists_;
    std::size_t inTrees_ = 0;
};

} // namespace rt
