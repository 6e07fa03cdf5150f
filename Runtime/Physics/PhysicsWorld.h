#pragma once
// The host's 2D physics: one Box2D world stepped at the fixed physics rate.
// Each step: poses moved from code go into the bodies, the triggers kept out of
// Box2D's broad phase are paired (TriggerPairs), Box2D steps, the simulated poses
// come back to the transforms (frozen axes held), then the contacts of the step are
// delivered to components.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Math.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class b2Contact;
class b2ContactFilter;
class b2World;

namespace rt {

class Collider;
class Component;
class ContactRecorder;
class PhysicsBody;
class ShapeMass;
class TriggerLayers;
class TriggerPairs;
struct Collision;
struct ContactNote;

class PhysicsWorld final : public HostModule {
public:
    static constexpr std::uint32_t kAllLayers = ~0u;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running host, created on first use.
    static PhysicsWorld& Current();

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    void FixedStep() override;

    // Colliders in the world (triggers included) whose shape overlaps the circle,
    // on a layer in layerMask (bit n for layer n): first those in Box2D, in its broad
    // phase's order, then the triggers of layers that do not meet themselves, by
    // layer, each layer in its tree's order.
    Collider* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers) const;
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius,
                                            std::uint32_t layerMask = kAllLayers) const;
    // Colliders whose shape reaches into the axis-aligned box of halfSize around center
    // (its edges included), appended to found in the same order. The list is the
    // caller's, so that a query every frame allocates nothing.
    void OverlapBox(Vec2 center, Vec2 halfSize, std::vector<Collider*>& found,
                    std::uint32_t layerMask = kAllLayers) const;

    std::size_t bodyCount() const { return bodies_.size(); }
    // Colliders kept out of Box2D's broad phase (see SetTriggerTrees).
    std::size_t treeColliderCount() const;

    // Whether colliders on layers a and b (their objects' layers, 0..31) meet at all:
    // no solid contact and no trigger between layers that do not. A setting of the
    // program, like the sorting layers: it outlives hosts and scene loads, and every
    // pair collides until told otherwise. Colliders already in the world follow a
    // change from the next step on (a pair touching then hears its end). A layer
    // outside 0..31 collides with every layer. The overlap queries above do not use
    // it: they take a layer mask of their own.
    static constexpr int kLayerCount = 32;
    static void SetLayerCollision(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);
    static void ResetLayerCollisions();

    // Triggers on a layer that does not meet itself are paired by the runtime, not by
    // Box2D's broad phase (on by default). For tests, which compare the two; a change
    // moves the colliders already in the world at once, their touching pairs going on.
    static void SetTriggerTrees(bool on);
    static bool TriggerTreesOn();
    // For tests: colliders joining a tree from now on get a shadow fixture in Box2D as
    // well, and after each step the pairs of the trees are checked against the
    // shadows' contacts; a difference is logged as an error (TriggerTreeCheck).
    static void SetTriggerTreeCheck(bool on);
    static std::uint64_t TriggerTreeCheckedPairs(); // touching pairs checked so far

    // A body none of whose shapes is a Box2D fixture (its colliders all in trigger
    // trees) touches nothing Box2D solves: the runtime moves it itself, to the bit as
    // Box2D would (on by default), and Box2D spends nothing on it (no island, none of
    // its per-island timers). Its b2Body lives in a world of its own that is never
    // stepped, where Box2D's own code keeps its velocity, mass and type. For tests,
    // which compare the two; a change moves the bodies already in the world at once.
    static void SetRuntimeBodies(bool on);
    static bool RuntimeBodiesOn();
    std::size_t runtimeBodyCount() const;

private:
    friend class PhysicsBody;
    friend class Collider;
    friend class TriggerTreeCheck;

    enum class Phase : std::uint8_t { Begin, Stay, End };
    static constexpr std::uint32_t kNone = ~0u;
    // A contact ready for delivery, read from Box2D before any callback runs.
    struct Pending {
        Phase phase = Phase::Stay;
        bool trigger = false;
        std::uint8_t sides = 0; // bit 0: side a, bit 1: side b; a begin fills it in when delivered
        HandleId a, b;
        std::uint32_t solid = kNone; // index into solids_
        std::uint32_t begin = kNone; // an end whose begin is in this same batch: that begin's index
    };
    struct SolidData {
        int pointCount = 0;
        std::array<Vec2, 2> points{};
        std::array<float, 2> separations{};
        Vec2 normal{}; // from a towards b
        Vec2 velocityA{}, velocityB{};
    };
    struct PairKey {
        HandleId a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const;
    };
    // A pair Box2D or TriggerPairs reports as touching. Box2D's contact lives as long
    // as the pair touches; the note of its end arrives before it goes.
    struct Touch {
        HandleId a, b;
        b2Contact* contact = nullptr; // null for the pairs TriggerPairs keeps
        bool trigger = false;
        bool fresh = true;           // began in the batch being collected: no stay yet
        std::uint8_t sides = 0;      // the sides told of the begin; only they hear stays and the end
        std::uint32_t begin = kNone; // while fresh: its begin in pending_
    };
    struct Receiver {
        Component* component;
        HandleId id;
    };
    // The two colliders of the contact being delivered. They are looked up again
    // only when something was destroyed since (HandleTable::ReleaseCount).
    struct LivePair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t seen = 0;
        int lookups = 0;
    };

    // What a fixture's filter keeps of its collider's layer: the layer number itself,
    // which a contact filter of ours looks up (Box2D's own category bits are only 16).
    static std::uint16_t FilterLayer(int layer);
    void RefilterAll();
    bool KeepsInTree(const Collider& collider) const;

    b2World& world() { return *world_; }
    b2World& runtimeWorld() { return *runtimeWorld_; }
    // Before a body is made: a world with no body left is made anew, so that what is
    // built next (a scene) meets the same Box2D whatever came and went before it.
    void AfreshIfEmpty();
    TriggerLayers& layers() { return *layers_; }
    ShapeMass& mass();
    // The collider's pairs kept by the runtime end now.
    void Leave(Collider& collider);
    // A collider switching between its layer's tree and Box2D; its touching pairs go on.
    void MoveToTree(Collider& collider);
    void MoveToBox2D(Collider& collider);
    Touch* FindTouch(HandleId a, HandleId b);
    void Add(PhysicsBody& body);
    void Remove(PhysicsBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);

    void CollectContacts();
    void NoteBegin(const ContactNote& n);
    void NoteEnd(const ContactNote& n);
    void TakeUp(const ContactNote& n);
    std::uint32_t AddSolid(b2Contact* contact);
    std::uint32_t AddSolid(const Touch& touch);
    void Deliver(Pending& p);
    bool Alive(const Pending& p, bool inWorld);
    void DeliverSide(const Pending& p, bool sideA);
    void GatherReceivers(const SceneObject& object, const Component* collider, const Component* body);
    void FillCollision(Collision& c, const SolidData& d, Collider& self, Collider& other, bool sideA) const;

    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<b2ContactFilter> filter_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2World> runtimeWorld_; // never stepped: the bodies the runtime moves
    std::unique_ptr<TriggerLayers> layers_;
    std::unique_ptr<TriggerPairs> pairs_;
    std::unique_ptr<ShapeMass> mass_;  // made on first use
    std::vector<PhysicsBody*> bodies_; // every body with a Box2D body; removed before it goes
    std::vector<Collider*> polled_;    // colliders whose shape no transform observer follows
    std::vector<ContactNote> notes_;   // being collected; new notes gather in the recorder
    std::vector<ContactNote> ended_;   // pairs handed to Box2D that it did not take up
    std::vector<Pending> pending_;
    std::vector<SolidData> solids_;
    std::vector<Touch> touches_;
    std::unordered_map<PairKey, std::uint32_t, PairHash> touchIndex_; // into touches_
    std::vector<Receiver> receivers_;
    LivePair live_;
};

} // namespace rt
