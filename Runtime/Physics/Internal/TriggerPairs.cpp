/*
 * Finds the touching pairs of triggers kept in trees and reports their changes as begin and end
 * notes. In Find, box searches propose candidates, Test decides, Touching stamps the pair, and
 * Settle compares the stamps with the pass before. The other methods carry pairs across when a
 * collider leaves or moves between a tree and Box2D. Throughout, index_ must give each pair's
 * position in pairs_, and runtimePairs_ on both colliders must count their pairs in pairs_ and
 * handedOver_ together.
 */
#include "Runtime/Physics/Internal/TriggerPairs.h"

#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Internal/Box2DConvert.h"
#include "Runtime/Physics/Internal/TriggerLayers.h"
#include "Runtime/Physics/Internal/TriggerTree.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace rt {

// A collider as the pair finder tests it.
struct TriggerPairs::Side {
    Collider* collider;
    const b2Shape* shape;
    const b2Body* body;
    // Null for a fixture found through Box2D's broad phase, which sends Test straight to the exact
    // test.
    const b2AABB* box = nullptr; // the shape's box, skin included, if known
    bool rectangle = false;      // a rectangle along its body's axes
};

namespace {

std::uint64_t Bits(HandleId id) { return (std::uint64_t{id.index} << 32) | id.generation; }

// The list for layers outside 0 to 31 meets every tree; checking it first means LayersCollide is
// never asked about that list's number.
bool Meets(int layer, int list) {
    return list == TriggerLayers::kAnyLayer || PhysicsWorld::LayersCollide(layer, list);
}

// Clear cases need no distance test: shapes whose boxes lie apart never touch; a
// shape whose box lies inside an unturned rectangle touches it, and so do two unturned
// rectangles that overlap. All by a margin far above the distance b2TestOverlap
// counts as touching.
constexpr float kClear = 1e-3f;

// A gap of 0.0005 does not count as apart: it is left to the exact test.
bool Apart(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x > b.upperBound.x + kClear || b.lowerBound.x > a.upperBound.x + kClear ||
           a.lowerBound.y > b.upperBound.y + kClear || b.lowerBound.y > a.upperBound.y + kClear;
}

// The box of a turned rectangle is larger than the rectangle, so only an unturned one can be
// judged by its box.
template <class S> bool Upright(const S& side) {
    return side.rectangle && TriggerTree::Unturned(side.body->GetTransform());
}

// inner's box inside the rectangle of outer (its box less its skin).
template <class S> bool Inside(const S& inner, const S& outer) {
    // Only the outer shape has to be upright: the inner one lies within its own box however it is
    // turned.
    if (!Upright(outer))
        return false;
    // With a skin of 0.01 the margin is 0.011, so an outer box from 0 to 2 takes an inner box
    // strictly between 0.011 and 1.989.
    const float margin = outer.shape->m_radius + kClear;
    return inner.box->lowerBound.x > outer.box->lowerBound.x + margin &&
           inner.box->lowerBound.y > outer.box->lowerBound.y + margin &&
           inner.box->upperBound.x < outer.box->upperBound.x - margin &&
           inner.box->upperBound.y < outer.box->upperBound.y - margin;
}

// Two rectangles (their boxes less their skins) that overlap.
template <class S> bool Overlap(const S& a, const S& b) {
    if (!Upright(a) || !Upright(b))
        return false;
    // Both boxes include a skin. With two skins of 0.01 the boxes must overlap by more than 0.021
    // on both axes, which leaves the rectangles themselves overlapping by more than 0.001.
    const float margin = a.shape->m_radius + b.shape->m_radius + kClear;
    return a.box->lowerBound.x < b.box->upperBound.x - margin &&
           b.box->lowerBound.x < a.box->upperBound.x - margin &&
           a.box->lowerBound.y < b.box->upperBound.y - margin &&
           b.box->lowerBound.y < a.box->upperBound.y - margin;
}

// The contact stays null even for a begin, as Box2D has no contact for these pairs.
ContactNote Note(const Collider& a, const Collider& b, bool begin) {
    ContactNote n;
    n.begin = begin;
    n.trigger = true;
    n.a = a.handleId();
    n.b = b.handleId();
    return n;
}

} // namespace

// Without the multiplication, the halves 1 and 2 would hash like 5 and 6, since both XOR to 3.
std::size_t TriggerPairs::KeyHash::operator()(const Key& k) const {
    return std::hash<std::uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
}

// The smaller value goes first, so a pair has the same key whichever side found it.
TriggerPairs::Key TriggerPairs::KeyOf(const Collider& a, const Collider& b) {
    std::uint64_t x = Bits(a.handleId()), y = Bits(b.handleId());
    return x < y ? Key{x, y} : Key{y, x};
}

void TriggerPairs::Find(const TriggerLayers& layers, const b2World& world, std::vector<ContactNote>& notes) {
    // Pairs left from an earlier pass still need their end notes, even when the trees are empty by
    // now.
    if (layers.empty() && pairs_.empty())
        return;
    // The new stamp marks what this pass finds, and the old size splits pairs_: positions from
    // there on are pairs that began in this pass.
    ++stamp_;
    const std::size_t before = pairs_.size();
    // The pairs with Box2D colliders (the player's among them) first, then the trees' among themselves.
    for (int layer = 0; layer < TriggerLayers::kLayers; ++layer)
        if (const TriggerTree* tree = layers.tree(layer); tree && tree->size() > 0)
            WithBox2D(layers, world, *tree, layer);
    for (int layer = 0; layer < TriggerLayers::kLayers; ++layer) {
        const TriggerTree* tree = layers.tree(layer);
        if (!tree || tree->size() == 0)
            continue;
        // Starting above layer visits each two layers once. A layer is not searched against
        // itself, because trees hold triggers of layers that do not meet themselves.
        for (int other = layer + 1; other < TriggerLayers::kLayers; ++other) {
            const TriggerTree* second = layers.tree(other);
            if (!second || second->size() == 0 || !PhysicsWorld::LayersCollide(layer, other))
                continue;
            // The smaller tree's colliders search the larger one.
            if (tree->size() <= second->size())
                WithTree(*tree, *second);
            else
                WithTree(*second, *tree);
        }
    }
    Settle(before, notes);
}

void TriggerPairs::WithBox2D(const TriggerLayers& layers, const b2World& world, const TriggerTree& tree,
                             int layer) {
    std::size_t listed = 0;
    for (int list = 0; list <= TriggerLayers::kAnyLayer; ++list)
        if (Meets(layer, list))
            listed += layers.listed(list).size();
    if (listed == 0)
        return;
    // The smaller side does the searching: 3 listed colliders against 200 in the tree cost 3 tree
    // searches, and the reverse costs 3 broad phase queries.
    if (listed <= tree.size()) {
        // Few Box2D colliders: each searches the tree.
        for (int list = 0; list <= TriggerLayers::kAnyLayer; ++list) {
            if (!Meets(layer, list))
                continue;
            for (Collider* c : layers.listed(list)) {
                const b2Body* body = c->box2dBody_;
                // Box2D keeps a disabled body's fixtures out of its broad phase, so this skip
                // makes both branches agree.
                if (!body->IsEnabled())
                    continue;
                b2AABB box;
                c->fixture_->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
                const Side q{c, c->fixture_->GetShape(), body, &box};
                tree.Query(box, [&](const TriggerTree::Entry& e) {
                    Test(q, {e.collider, &e.shape.get(), e.body, &e.box, e.rectangle});
                    return true;
                });
            }
        }
        return;
    }
    // Few tree colliders: each searches Box2D's broad phase.
    struct Search final : b2QueryCallback {
        TriggerPairs* pairs;
        Side self;
        int layer;
        bool ReportFixture(b2Fixture* f) override {
            std::uint16_t bits = f->GetFilterData().categoryBits; // the layer, as PhysicsWorld files it
            if (!Meets(layer, TriggerLayers::ListOf(bits)))
                return true;
            if (auto* c =
                    static_cast<Collider*>(HandleTable::Resolve(UnpackHandle(f->GetUserData().pointer))))
                pairs->Test(self, {c, f->GetShape(), f->GetBody()});
            return true;
        }
    };
    for (const TriggerTree::Entry& e : tree.entries()) {
        // An entry without a node cannot be found by a search of its tree either, so it takes part
        // in no pair from this side.
        if (e.proxy == b2_nullNode)
            continue;
        Search search;
        search.pairs = this;
        search.self = {e.collider, &e.shape.get(), e.body, &e.box, e.rectangle};
        search.layer = layer;
        // Box2D keeps enlarged boxes in its broad phase, so this may report fixtures that are
        // merely near; Test sorts them out.
        world.QueryAABB(&search, e.box);
    }
}

void TriggerPairs::WithTree(const TriggerTree& small, const TriggerTree& large) {
    for (const TriggerTree::Entry& e : small.entries()) {
        if (e.proxy == b2_nullNode)
            continue;
        const Side q{e.collider, &e.shape.get(), e.body, &e.box, e.rectangle};
        large.Query(e.box, [&](const TriggerTree::Entry& f) {
            Test(q, {f.collider, &f.shape.get(), f.body, &f.box, f.rectangle});
            return true;
        });
    }
}

void TriggerPairs::Test(const Side& x, const Side& y) {
    // Like Box2D, this makes no pair of two shapes on one body, nor of two bodies when neither is
    // dynamic.
    if (x.body == y.body)
        return;
    if (x.body->GetType() != b2_dynamicBody && y.body->GetType() != b2_dynamicBody)
        return;
    // Box2D puts the polygon of a polygon and a circle first; otherwise the lower slot.
    bool xPolygon = x.shape->GetType() == b2Shape::e_polygon;
    bool yPolygon = y.shape->GetType() == b2Shape::e_polygon;
    // The order decides who is a and b in the notes: a circle x against a polygon y is noted with
    // y as a.
    bool xFirst =
        xPolygon != yPolygon ? xPolygon : x.collider->handleId().index < y.collider->handleId().index;
    const Side& a = xFirst ? x : y;
    const Side& b = xFirst ? y : x;
    if (x.box && y.box) {
        if (Apart(*x.box, *y.box))
            return;
        if (Overlap(x, y) || Inside(x, y) || Inside(y, x)) {
            Touching(*a.collider, *b.collider);
            return;
        }
    }
    // Reached when a box is unknown or the boxes leave it open, such as a circle near a
    // rectangle's corner.
    if (b2TestOverlap(a.shape, 0, b.shape, 0, a.body->GetTransform(), b.body->GetTransform()))
        Touching(*a.collider, *b.collider);
}

void TriggerPairs::Touching(Collider& a, Collider& b) {
    // The stored position is the size before the push below, which is where the new pair lands. A
    // pair already known only gets the new stamp.
    auto [it, added] = index_.try_emplace(KeyOf(a, b), static_cast<std::uint32_t>(pairs_.size()));
    if (!added) {
        pairs_[it->second].seen = stamp_;
        return;
    }
    pairs_.push_back({&a, &b, stamp_});
    ++a.runtimePairs_;
    ++b.runtimePairs_;
}

// Closes the gaps in place and keeps the order. With before = 3 and pairs A, B, C, D, where B was
// not seen, B ends, C moves to position 1, and D begins and moves to position 2.
void TriggerPairs::Settle(std::size_t before, std::vector<ContactNote>& notes) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair p = pairs_[i];
        if (i < before && p.seen != stamp_) {
            notes.push_back(Note(*p.a, *p.b, false));
            index_.erase(KeyOf(*p.a, *p.b));
            --p.a->runtimePairs_;
            --p.b->runtimePairs_;
            continue;
        }
        if (i >= before)
            notes.push_back(Note(*p.a, *p.b, true));
        // A pair that moved needs its new position in index_, or the next Touching would stamp the
        // wrong one.
        if (kept != i) {
            pairs_[kept] = p;
            index_[KeyOf(*p.a, *p.b)] = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    pairs_.resize(kept);
}

// Pairs in front of from have not moved, so their positions still hold.
void TriggerPairs::Reindex(std::size_t from) {
    for (std::size_t i = from; i < pairs_.size(); ++i)
        index_[KeyOf(*pairs_[i].a, *pairs_[i].b)] = static_cast<std::uint32_t>(i);
}

// Must run while the collider is still alive: pairs hold plain pointers, which later passes read.
void TriggerPairs::Leave(Collider& collider, std::vector<ContactNote>& notes) {
    if (collider.runtimePairs_ == 0)
        return;
    auto gone = [&](const Pair& p) { return p.a == &collider || p.b == &collider; };
    // When the collider's pairs are all in handedOver_, this gives the end, and the removal and
    // Reindex do nothing.
    auto first = std::find_if(pairs_.begin(), pairs_.end(), gone);
    auto from = static_cast<std::size_t>(first - pairs_.begin());
    // Notes and counts are settled inside the predicate because a removed pair can no longer be
    // read after remove_if.
    auto end = std::remove_if(first, pairs_.end(), [&](const Pair& p) {
        if (!gone(p))
            return false;
        notes.push_back(Note(*p.a, *p.b, false));
        index_.erase(KeyOf(*p.a, *p.b));
        --p.a->runtimePairs_;
        --p.b->runtimePairs_;
        return true;
    });
    pairs_.erase(end, pairs_.end());
    Reindex(from);
    // These pairs left index_ when they were handed over, so only their notes and counts remain to
    // settle.
    std::erase_if(handedOver_, [&](const Pair& p) {
        if (!gone(p))
            return false;
        notes.push_back(Note(*p.a, *p.b, false));
        --p.a->runtimePairs_;
        --p.b->runtimePairs_;
        return true;
    });
}

// Leaves runtimePairs_ alone, since the callers differ: Adopt counts a new pair, while TakeBack
// brings one already counted.
bool TriggerPairs::Add(Collider& a, Collider& b) {
    auto [it, added] = index_.try_emplace(KeyOf(a, b), static_cast<std::uint32_t>(pairs_.size()));
    if (added)
        pairs_.push_back({&a, &b, stamp_});
    return added;
}

// Takes in a pair without a begin note. The next Find sees it as an old pair and sends an end if
// it no longer touches.
void TriggerPairs::Adopt(Collider& a, Collider& b) {
    if (!Add(a, b))
        return;
    ++a.runtimePairs_;
    ++b.runtimePairs_;
}

// Undoes HandOver without a note, so the touch goes on as if uninterrupted.
void TriggerPairs::TakeBack(Collider& collider) {
    std::erase_if(handedOver_, [&](const Pair& p) {
        if (p.a != &collider && p.b != &collider)
            return false;
        if (!Add(*p.a, *p.b)) { // its count goes with it, unless the pair is here already
            --p.a->runtimePairs_;
            --p.b->runtimePairs_;
        }
        return true;
    });
}

// Sets aside the pairs whose other side has a fixture, without ending them; those with a collider
// still in a tree stay. They keep their counts until TakenUp, TakeBack, Leave or EndHandedOver
// settles them.
void TriggerPairs::HandOver(Collider& collider) {
    if (collider.runtimePairs_ == 0)
        return;
    auto first = std::find_if(pairs_.begin(), pairs_.end(),
                              [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    auto from = static_cast<std::size_t>(first - pairs_.begin());
    auto end = std::remove_if(first, pairs_.end(), [&](const Pair& p) {
        Collider* other = p.a == &collider ? p.b : p.b == &collider ? p.a : nullptr;
        if (!other || !other->fixture_)
            return false;
        handedOver_.push_back(p);
        index_.erase(KeyOf(*p.a, *p.b));
        return true;
    });
    pairs_.erase(end, pairs_.end());
    Reindex(from);
}

// True means the pair was touching before the move, so its contact in Box2D is no new touch.
// Either order matches, as Box2D may name the sides the other way round.
bool TriggerPairs::TakenUp(HandleId a, HandleId b) {
    auto it = std::find_if(handedOver_.begin(), handedOver_.end(), [&](const Pair& p) {
        HandleId x = p.a->handleId(), y = p.b->handleId();
        return (x == a && y == b) || (x == b && y == a);
    });
    if (it == handedOver_.end())
        return false;
    // The counts come down before the erase, which makes the iterator invalid.
    --it->a->runtimePairs_;
    --it->b->runtimePairs_;
    handedOver_.erase(it);
    return true;
}

// Ends what nobody took up. It has to come after the TakenUp calls, or pairs that still touch
// would be reported as ended.
void TriggerPairs::EndHandedOver(std::vector<ContactNote>& notes) {
    for (const Pair& p : handedOver_) {
        notes.push_back(Note(*p.a, *p.b, false));
        --p.a->runtimePairs_;
        --p.b->runtimePairs_;
    }
    handedOver_.clear();
}

} // namespace rt
