#pragma once
// The trigger colliders of one layer that does not meet itself. Box2D would pair
// every two of them in its broad phase only to have the layer filter refuse the
// pair, so they get no fixture: each keeps its shape here, with a box in a dynamic
// tree of this layer's own, and TriggerPairs finds what they touch.
// Used by the physics sources only.
#include "Runtime/Physics/Internal/ColliderShape.h"

#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;

namespace rt {

class Collider;

class TriggerTree final {
public:
    // What every step reads comes first; the shape, read by the exact tests, last.
    struct Entry {
        Collider* collider;      // removed here before it goes
        b2Body* body;            // the Box2D body it moves with
        int proxy = b2_nullNode; // none while its body is switched off
        bool rectangle = false;  // a rectangle along its body's axes
        b2AABB box;              // the shape's own box (skin included) at the last refresh
        b2AABB fat;              // its box in the tree, which holds box
        b2AABB local;            // box in its body's frame
        ColliderShape shape;
        b2Fixture* shadow = nullptr; // see TriggerTreeCheck
    };

    // Returns the entry's slot; the collider's slot follows it when entries move.
    std::uint32_t Add(Collider& collider, b2Body& body, const ColliderShape& shape);
    void Remove(std::uint32_t slot);
    Entry& at(std::uint32_t slot) { return entries_[slot]; }
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

    // The box follows the shape (which may have been refitted) where its body is now.
    void Refresh(std::uint32_t slot);
    // After a step: every entry on a body that moves.
    void RefreshMoving();
    // Whether a body's frame is its world's axes, unturned.
    static bool Unturned(const b2Transform& xf);
    // A switched-off body leaves the tree and comes back.
    void Show(std::uint32_t slot);
    void Hide(std::uint32_t slot);

    // Calls visit(entry) for every entry whose tree box overlaps box, in the tree's
    // order, until it returns false.
    template <class Visit> void Query(const b2AABB& box, Visit&& visit) const {
        Visitor<Visit> v{this, visit};
        tree_.Query(&v, box);
    }

private:
    template <class Visit> struct Visitor {
        const TriggerTree* owner;
        Visit& visit;
        bool QueryCallback(int proxy) { return visit(owner->entries_[owner->slotOf_[proxy]]); }
    };

    static void Reshaped(Entry& e);
    void Move(Entry& e);

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slotOf_; // by proxy id
    b2DynamicTree tree_;
};

} // namespace rt
