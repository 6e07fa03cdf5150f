/*
 * Keeps colliders in a dense array beside a Box2D dynamic tree of their boxes. slotOf_ leads from
 * a tree proxy back to the array, and each collider holds its own slot_. An entry without a proxy
 * stays in the array but is absent from the tree.
 */
#include "Runtime/Physics/TriggerTree.h"

#include "Runtime/Physics/Collider.h"

#include <box2d/b2_body.h>

namespace rt {

namespace {

b2AABB BoxOf(const TriggerTree::Entry& e) {
    b2AABB box;
    e.shape.get().ComputeAABB(&box, e.body->GetTransform(), 0);
    return box;
}

} // namespace

std::uint32_t TriggerTree::Add(Collider& collider, b2Body& body, const ColliderShape& shape) {
    auto slot = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({&collider, &body, shape});
    collider.slot_ = slot;
    if (body.IsEnabled())
        Show(slot);
    return slot;
}

void TriggerTree::Remove(std::uint32_t slot) {
    Hide(slot);
    // The last entry fills the gap: removing slot 1 of 4 moves slot 3 there, so its collider and
    // proxy must learn the new slot.
    if (slot + 1 != entries_.size()) {
        entries_[slot] = entries_.back();
        Entry& moved = entries_[slot];
        moved.collider->slot_ = slot;
        if (moved.proxy != b2_nullNode)
            slotOf_[static_cast<std::size_t>(moved.proxy)] = slot;
    }
    entries_.pop_back();
}

void TriggerTree::Show(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.proxy != b2_nullNode)
        return;
    e.box = BoxOf(e);
    e.proxy = tree_.CreateProxy(e.box, nullptr);
    auto id = static_cast<std::size_t>(e.proxy);
    if (slotOf_.size() <= id)
        slotOf_.resize(id + 1);
    slotOf_[id] = slot;
}

void TriggerTree::Hide(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.proxy == b2_nullNode)
        return;
    tree_.DestroyProxy(e.proxy);
    e.proxy = b2_nullNode;
}

void TriggerTree::Refresh(std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.proxy == b2_nullNode)
        return;
    b2AABB box = BoxOf(e);
    // The displacement lets the tree stretch its fattened box along the motion.
    tree_.MoveProxy(e.proxy, box, box.GetCenter() - e.box.GetCenter());
    e.box = box;
}

void TriggerTree::RefreshMoving() {
    // Static bodies are skipped; moving one takes a Refresh of its own.
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].body->GetType() != b2_staticBody)
            Refresh(i);
}

} // namespace rt
