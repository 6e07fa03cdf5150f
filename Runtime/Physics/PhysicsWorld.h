#pragma once
// The host's 2D physics: one Box2D world stepped at the fixed physics rate.
// Each step: poses moved from code go into the bodies, Box2D steps, the simulated
// poses come back to the transforms (frozen axes held), then the contacts Box2D
// reported during the step are delivered to components.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Physics/ContactRecorder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class b2World;

namespace rt {

class Collider;
class Component;
class PhysicsBody;
struct Collision;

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
    // on a layer in layerMask (bit n for layer n), in the broad phase's order.
    Collider* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = kAllLayers) const;
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius,
                                            std::uint32_t layerMask = kAllLayers) const;

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

  private:
    friend class PhysicsBody;
    friend class Collider;

    enum class Phase : std::uint8_t { Begin, Stay, End };
    // A contact ready for delivery, read from Box2D before any callback runs.
    struct Pending {
        Phase phase = Phase::Stay;
        bool trigger = false;
        HandleId a, b;
        int pointCount = 0;
        std::array<Vec2, 2> points{};
        std::array<float, 2> separations{};
        Vec2 normal; // from a towards b
        Vec2 velocityA, velocityB;
    };
    struct PairKey {
        HandleId a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const;
    };

    b2World& world() { return *world_; }
    void Add(PhysicsBody& body);
    void Remove(PhysicsBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);

    void CollectContacts();
    void Deliver(const Pending& p);
    void DeliverSide(const Pending& p, Collider& self, HandleId selfId, HandleId otherId, bool sideA);
    void GatherReceivers(const SceneObject& object);
    void FillCollision(Collision& c, const Pending& p, Collider& self, Collider& other, bool sideA) const;

    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<b2World> world_;
    std::vector<PhysicsBody*> bodies_; // every body with a Box2D body; removed before it goes
    std::vector<Collider*> colliders_; // every collider in the world; likewise
    std::vector<ContactNote> notes_;   // being delivered; new notes gather in the recorder
    std::vector<Pending> pending_;
    std::vector<const void*> begun_; // contacts that began in this step
    std::vector<HandleId> receivers_;
    // Touching pairs and the sides (bit 0: a, bit 1: b) that were told of the begin;
    // only those are told of the end.
    std::unordered_map<PairKey, std::uint8_t, PairHash> touching_;
};

} // namespace rt
