#include "Runtime/Physics/Internal/TriggerTree.h"

#include "Runtime/Physics/Collider.h"

#include <box2d/b2_body.h>

namespace rt {

namespace {

// The shape's box, skin included, in the frame xf; worked out here, as every entry
// needs it every step.
b2AABB BoxOf(const b2Shape& shape, const b2Transform& xf) {
    b2Vec2 lower, upper;
    if (shape.GetType() == b2Shape::e_circle) {
        lower = upper = b2Mul(xf, static_cast<const b2CircleShape&>(shape).m_p);
    } else {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        lower = upper = b2Mul(xf, polygon.m_vertices[0]);
        for (int i = 1; i < polygon.m_count; ++i) {
            b2Vec2 v = b2Mul(xf, polygon.m_vertices[i]);
            lower = b2Min(lower, v);
            upper = b2Max(upper, v);
        }
    }
    const b2Vec2 skin(shape.m_radius, shape.m_radius);
    return {lower - skin, upper + skin};
}

// A rectangle whose sides lie along its frame's axes: its box is the shape.
bool Rectangle(const b2Shape& shape) {
    if (shape.GetType() != b2Shape::e_polygon)
        return false;
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    if (polygon.m_count != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const b2Vec2& n = polygon.m_normals[i];
        if (!((n.x == 0 && (n.y == 1 || n.y == -1)) || (n.y == 0 && (n.x == 1 || n.x == -1))))
            return false;
    }
    return true;
}

} // namespace

namespace {

// Room a tree box leaves around its shape beyond Box2D's own margin: a swimming fish
// leaves its box every dozen steps or so instead of every few, and the few colliders
// that search the tree each step find a few more candidates.
constexpr float kSlack = 0.4f;

b2AABB Slack(const b2AABB& box) {
    const b2Vec2 slack(kSlack, kSlack);
    return {box.lowerBound - slack, box.upperBound + slack};
}

} // namespace

bool TriggerTree::Unturned(const b2Transform& xf) { return xf.q.s == 0 && xf.q.c == 1; }

std::uint32_t TriggerTree::Add(Collider& collider, b2Body& body, const ColliderShape& shape) {
    auto slot = static_cast<std::uint32_t>(entries_.size());
    const b2AABB none{b2Vec2_zero, b2Vec2_zero};
    Entry& e = entries_.emplace_back(Entry{&collider, &body, b2_nullNode, false, none, none, none, shape});
    Reshaped(e);
    collider.slot_ = slot;
    if (body.IsEnabled())
        Show(slot);
    return slot;
}

void TriggerTree::Remove(std::uint32_t slot) {
    Hide(slot);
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
    e.box = BoxOf(e.shape.get(), e.body->GetTransform());
    e.proxy = tree_.CreateProxy(Slack(e.box), nullptr);
    e.fat = tree_.GetFatAABB(e.proxy);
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
    Reshaped(e);
    Move(e);
}

void TriggerTree::Reshaped(Entry& e) {
    e.local = BoxOf(e.shape.get(), b2Transform(b2Vec2_zero, b2Rot(0)));
    e.rectangle = Rectangle(e.shape.get());
}

void TriggerTree::RefreshMoving() {
    for (Entry& e : entries_)
        if (e.body->GetType() != b2_staticBody)
            Move(e);
}

void TriggerTree::Move(Entry& e) {
    if (e.proxy == b2_nullNode)
        return;
    const b2Transform& xf = e.body->GetTransform();
    const b2AABB box = Unturned(xf) ? b2AABB{e.local.lowerBound + xf.p, e.local.upperBound + xf.p}
                                    : BoxOf(e.shape.get(), xf);
    // Most steps a shape stays inside its tree box: no call into the tree then.
    if (!e.fat.Contains(box)) {
        tree_.MoveProxy(e.proxy, Slack(box), box.GetCenter() - e.box.GetCenter());
        e.fat = tree_.GetFatAABB(e.proxy);
    }
    e.box = box;
}

} // namespace rt
