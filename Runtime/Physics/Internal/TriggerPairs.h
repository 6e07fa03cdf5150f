#pragma once
// Pairs the colliders kept in trigger trees (TriggerLayers), once a fixed step, just
// before Box2D steps, at the poses Box2D's own collision pass then uses: every tree
// collider against every collider whose layer meets its own, in Box2D or in another
// tree, by Box2D's rules for sensors (never two shapes of one body, at least one
// dynamic body, the exact overlap test of b2TestOverlap). Their begins and ends go
// into the notes the physics world delivers with Box2D's.
// Used by the physics sources only.
#include "Runtime/Core/Handle.h"
#include "Runtime/Physics/Internal/ContactRecorder.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class b2World;

namespace rt {

class Collider;
class TriggerLayers;
class TriggerTree;

class TriggerPairs final {
public:
    // Notes the ends of pairs that stopped touching, in the order they began, then the
    // begins of new ones, in the order found: every tree (by layer) with the Box2D
    // colliders that meet it, then the trees with each other. These notes come before
    // Box2D's own of the same step.
    void Find(const TriggerLayers& layers, const b2World& world, std::vector<ContactNote>& notes);

    // The collider leaves the world, or its body is switched off or changes type:
    // its pairs end now, as Box2D ends a fixture's contacts.
    void Leave(Collider& collider, std::vector<ContactNote>& notes);

    // A collider moving between a tree and Box2D keeps its touching pairs. Into a
    // tree: the pairs Box2D ended with its fixture go on here, and so do those it had
    // handed over and Box2D has not taken up yet.
    void Adopt(Collider& a, Collider& b);
    void TakeBack(Collider& collider);
    // Out of a tree: its pairs with Box2D colliders wait for the contacts Box2D makes
    // for its new fixture in the next step, which begin them anew (TakenUp: the pair
    // goes on); those Box2D does not make have ended (EndHandedOver).
    void HandOver(Collider& collider);
    bool TakenUp(HandleId a, HandleId b);
    void EndHandedOver(std::vector<ContactNote>& notes);

    // Calls visit(a, b) for every pair kept as touching.
    template <class Visit> void ForEach(Visit&& visit) const {
        for (const Pair& p : pairs_)
            visit(*p.a, *p.b);
    }

private:
    struct Pair {
        Collider* a; // removed here before either goes
        Collider* b;
        std::uint32_t seen = 0;
    };
    struct Key {
        std::uint64_t low, high; // the two handles, the lower slot first
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Side;

    static Key KeyOf(const Collider& a, const Collider& b);
    void WithBox2D(const TriggerLayers& layers, const b2World& world, const TriggerTree& tree, int layer);
    void WithTree(const TriggerTree& small, const TriggerTree& large);
    void Test(const Side& x, const Side& y);
    void Touching(Collider& a, Collider& b);
    void Settle(std::size_t before, std::vector<ContactNote>& notes);
    bool Add(Collider& a, Collider& b); // false when it is kept already
    void Reindex(std::size_t from);

    std::vector<Pair> pairs_; // in the order they began
    std::unordered_map<Key, std::uint32_t, KeyHash> index_;
    std::vector<Pair> handedOver_;
    std::uint32_t stamp_ = 0;
};

} // namespace rt
