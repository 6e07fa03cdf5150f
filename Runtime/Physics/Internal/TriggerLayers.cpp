/*
 * Files each collider it is given in one of two places: the trigger tree of its layer, or a
 * per-layer list. The place is written on the collider as placedLayer_ and slot_, so taking it out
 * works even after its object has changed layer. The same two fields serve both places, so a
 * collider must leave one before it enters the other. The overlap queries search only the trees,
 * not the lists.
 */
#include "Runtime/Physics/Internal/TriggerLayers.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Internal/TriggerTreeCheck.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace rt {

// The layer must be within 0 to 31, since it indexes trees_ directly. A tree is made for the first
// trigger of its layer and stays when it empties.
void TriggerLayers::AddToTree(Collider& collider, b2Body& body, const ColliderShape& shape) {
    int layer = collider.layer();
    auto& tree = trees_[static_cast<std::size_t>(layer)];
    if (!tree)
        tree = std::make_unique<TriggerTree>();
    collider.placedLayer_ = layer;
    std::uint32_t slot = tree->Add(collider, body, shape);
    if (TriggerTreeCheck::on()) {
        // The shadow is a fixture: its body moves into the world Box2D steps.
        b2Body& stepped = collider.Box2DBody();
        tree->at(slot).body = &stepped;
        tree->at(slot).shadow =
            TriggerTreeCheck::MakeShadow(stepped, shape.get(), layer, collider.handleId());
    }
    ++inTrees_;
}

// The shadow fixture is destroyed first, because the entry that holds its pointer and body goes
// with the Remove below.
void TriggerLayers::RemoveFromTree(Collider& collider) {
    TriggerTree::Entry& e = entry(collider);
    if (e.shadow)
        e.body->DestroyFixture(e.shadow);
    tree(collider.placedLayer_)->Remove(collider.slot_);
    --inTrees_;
}

// Expects the shape in the entry to be refitted already: the shadow takes its new form from it.
void TriggerLayers::Reshaped(const Collider& collider) const {
    TriggerTree::Entry& e = entry(collider);
    if (e.shadow)
        TriggerTreeCheck::Reshape(*e.shadow, e.shape.get());
    Refresh(collider);
}

TriggerTree::Entry& TriggerLayers::entry(const Collider& collider) const {
    return tree(collider.placedLayer_)->at(collider.slot_);
}

// A slot number proves nothing alone, as slot_ may be left over or belong to a list, so the entry
// must also point back at this collider.
bool TriggerLayers::Holds(const Collider& collider) const {
    if (collider.placedLayer_ < 0 || collider.placedLayer_ >= kLayers)
        return false;
    const TriggerTree* t = tree(collider.placedLayer_);
    return t && collider.slot_ < t->size() && t->entries()[collider.slot_].collider == &collider;
}

void TriggerLayers::Refresh(const Collider& collider) const {
    tree(collider.placedLayer_)->Refresh(collider.slot_);
}

// Layer 5 gives list 5, while -1 and 40 both give list 32.
int TriggerLayers::ListOf(int layer) { return layer >= 0 && layer < kLayers ? layer : kAnyLayer; }

void TriggerLayers::List(Collider& collider) {
    int list = ListOf(collider.layer());
    auto& colliders = lists_[static_cast<std::size_t>(list)];
    collider.placedLayer_ = list;
    collider.slot_ = static_cast<std::uint32_t>(colliders.size());
    colliders.push_back(&collider);
}

// The last collider fills the gap, so lists keep no order: taking slot 1 out of four moves the
// collider in slot 3 to slot 1.
void TriggerLayers::Unlist(Collider& collider) {
    auto& colliders = lists_[static_cast<std::size_t>(collider.placedLayer_)];
    std::uint32_t slot = collider.slot_;
    // A collider that is not where its slot says is left alone, so a second Unlist does nothing.
    if (slot >= colliders.size() || colliders[slot] != &collider)
        return;
    colliders[slot] = colliders.back();
    colliders[slot]->slot_ = slot;
    colliders.pop_back();
}

void TriggerLayers::RefreshMoving() const {
    if (empty())
        return;
    for (const auto& tree : trees_)
        if (tree)
            tree->RefreshMoving();
}

void TriggerLayers::OverlapCircle(b2Vec2 center, float radius, std::uint32_t mask, bool firstOnly,
                                  std::vector<Collider*>& found) const {
    if (empty())
        return;
    const b2AABB box = CircleBox(center, radius);
    for (int layer = 0; layer < kLayers; ++layer) {
        const TriggerTree* t = tree(layer);
        // Bit n of the mask stands for layer n: a mask of 5 searches layers 0 and 2.
        if (!t || t->size() == 0 || !((mask >> layer) & 1u))
            continue;
        bool done = false;
        // The callback's false ends the search of this tree only; done carries the stop out to the
        // loop over layers. With firstOnly the result is the first one met, not the nearest.
        t->Query(box, [&](const TriggerTree::Entry& e) {
            Collider& c = *e.collider;
            if (c.IsDestroying() || c.object().IsDestroying() ||
                !CircleOverlaps(e.shape.get(), e.body->GetTransform(), center, radius))
                return true;
            found.push_back(&c);
            done = firstOnly;
            return !done;
        });
        if (done)
            return;
    }
}

void TriggerLayers::OverlapBox(const b2AABB& box, std::uint32_t mask, std::vector<Collider*>& found) const {
    if (empty())
        return;
    for (int layer = 0; layer < kLayers; ++layer) {
        const TriggerTree* t = tree(layer);
        if (!t || t->size() == 0 || !((mask >> layer) & 1u))
            continue;
        t->Query(box, [&](const TriggerTree::Entry& e) {
            Collider& c = *e.collider;
            if (c.IsDestroying() || c.object().IsDestroying())
                return true;
            const b2Transform& xf = e.body->GetTransform();
            bool meets;
            if (e.rectangle && TriggerTree::Unturned(xf)) {
                // An upright rectangle is its box less the skin: no distance to work out.
                const b2Vec2 skin(e.shape.get().m_radius, e.shape.get().m_radius);
                // The local box is relative to the body's origin, so an unturned body only shifts
                // it. A rectangle from -1 to 1 with a skin of 0.01 has a local box from -1.01 to
                // 1.01; at x = 5 this gives 4 to 6.
                const b2Vec2 lower = e.local.lowerBound + xf.p + skin,
                             upper = e.local.upperBound + xf.p - skin;
                meets = lower.x <= box.upperBound.x && box.lowerBound.x <= upper.x &&
                        lower.y <= box.upperBound.y && box.lowerBound.y <= upper.y;
            } else {
                meets = BoxOverlaps(e.shape.get(), xf, box);
            }
            if (meets)
                found.push_back(&c);
            return true;
        });
    }
}

} // namespace rt
