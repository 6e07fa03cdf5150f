#include "Runtime/Physics/PhysicsWorld.h"

#include "Runtime/Core/Component.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/Box2DConvert.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Collision.h"
#include "Runtime/Physics/PhysicsBody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace rt {

namespace {

Collider* ResolveCollider(HandleId id) {
    return static_cast<Collider*>(HandleTable::Resolve(id));
}

// Destroyed colliders keep their fixtures until the end of the frame; they take
// part in nothing from the moment they are marked.
bool Leaving(const Collider& c) {
    return c.IsDestroying() || c.object().IsDestroying();
}

bool OnLayer(int layer, std::uint32_t mask) {
    if (layer < 0 || layer > 31) return mask == PhysicsWorld::kAllLayers;
    return (mask >> layer) & 1u;
}

// Exact circle test against a fixture's shape, without Box2D's polygon skin.
bool Overlaps(const b2Fixture& fixture, b2Vec2 center, float radius) {
    b2CircleShape point;
    point.m_radius = 0;
    b2DistanceInput in;
    in.proxyA.Set(&point, 0);
    in.proxyB.Set(fixture.GetShape(), 0);
    in.transformA.Set(center, 0);
    in.transformB = fixture.GetBody()->GetTransform();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    float reach = radius + (fixture.GetType() == b2Shape::e_circle ? fixture.GetShape()->m_radius : 0.0f);
    return out.distance <= reach;
}

class CircleQuery final : public b2QueryCallback {
  public:
    CircleQuery(b2Vec2 center, float radius, std::uint32_t mask, bool firstOnly)
        : center_(center), radius_(radius), mask_(mask), firstOnly_(firstOnly) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider* c = ResolveCollider(UnpackHandle(fixture->GetUserData().pointer));
        if (!c || Leaving(*c) || !OnLayer(c->layer(), mask_) || !Overlaps(*fixture, center_, radius_))
            return true;
        found.push_back(c);
        return !firstOnly_;
    }

    std::vector<Collider*> found;

  private:
    b2Vec2 center_;
    float radius_;
    std::uint32_t mask_;
    bool firstOnly_;
};

} // namespace

std::size_t PhysicsWorld::PairHash::operator()(const PairKey& k) const {
    std::uint64_t a = (std::uint64_t{k.a.index} << 32) | k.a.generation;
    std::uint64_t b = (std::uint64_t{k.b.index} << 32) | k.b.generation;
    return std::hash<std::uint64_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
}

PhysicsWorld::PhysicsWorld()
    : recorder_(std::make_unique<ContactRecorder>()), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    world_->SetContactListener(recorder_.get());
    // A sleeping body would miss triggers that move onto it; the game's bodies move anyway.
    world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return Host::Current().Module<PhysicsWorld>();
}

Vec2 PhysicsWorld::gravity() const {
    return ToVec2(world_->GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
}

void PhysicsWorld::Add(PhysicsBody& body) {
    body.worldIndex_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::Remove(PhysicsBody& body) {
    std::size_t i = body.worldIndex_;
    if (i >= bodies_.size() || bodies_[i] != &body) return;
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
}

void PhysicsWorld::Add(Collider& collider) {
    collider.worldIndex_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    std::size_t i = collider.worldIndex_;
    if (i >= colliders_.size() || colliders_[i] != &collider) return;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
}

void PhysicsWorld::FixedStep() {
    const float dt = Time::kFixedStep;
    // Nothing below runs game code, so the lists cannot change under the loops.
    for (PhysicsBody* body : bodies_)
        body->BeforeStep(dt);
    for (Collider* collider : colliders_)
        collider->Sync();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (PhysicsBody* body : bodies_)
        body->AfterStep();
    CollectContacts();
    for (const Pending& p : pending_)
        Deliver(p);
}

namespace {

void ReadContact(b2Contact& contact, bool trigger, int& pointCount, std::array<Vec2, 2>& points,
                 std::array<float, 2>& separations, Vec2& normal) {
    pointCount = 0;
    normal = {};
    if (trigger) return;
    pointCount = contact.GetManifold()->pointCount;
    if (pointCount == 0) return;
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    normal = ToVec2(wm.normal);
    for (int i = 0; i < pointCount; ++i) {
        points[i] = ToVec2(wm.points[i]);
        separations[i] = wm.separations[i];
    }
}

} // namespace

void PhysicsWorld::CollectContacts() {
    // Everything is read from Box2D before the first callback, which may change the world.
    notes_.swap(recorder_->notes());
    pending_.clear();
    begun_.clear();
    for (const ContactNote& n : notes_) {
        Pending& p = pending_.emplace_back();
        p.phase = n.begin ? Phase::Begin : Phase::End;
        p.trigger = n.trigger;
        p.a = n.a;
        p.b = n.b;
        if (n.begin) {
            begun_.push_back(n.contact);
            ReadContact(*n.contact, n.trigger, p.pointCount, p.points, p.separations, p.normal);
            p.velocityA = n.velocityA;
            p.velocityB = n.velocityB;
        }
    }
    notes_.clear();
    std::sort(begun_.begin(), begun_.end());
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || (!begun_.empty() && std::binary_search(begun_.begin(), begun_.end(), c)))
            continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Pending& p = pending_.emplace_back();
        p.phase = Phase::Stay;
        p.trigger = fa->IsSensor() || fb->IsSensor();
        p.a = UnpackHandle(fa->GetUserData().pointer);
        p.b = UnpackHandle(fb->GetUserData().pointer);
        if (!p.trigger) {
            ReadContact(*c, false, p.pointCount, p.points, p.separations, p.normal);
            p.velocityA = ToVec2(fa->GetBody()->GetLinearVelocity());
            p.velocityB = ToVec2(fb->GetBody()->GetLinearVelocity());
        }
    }
}

void PhysicsWorld::Deliver(const Pending& p) {
    auto alive = [&](bool inWorld) {
        Collider* a = ResolveCollider(p.a);
        Collider* b = ResolveCollider(p.b);
        return a && b && !Leaving(*a) && !Leaving(*b) && (!inWorld || (a->inWorld() && b->inWorld()));
    };
    if (p.phase == Phase::End) {
        // An end goes to the sides told of the begin; one whose collider is gone is dropped.
        auto it = touching_.find({p.a, p.b});
        if (it == touching_.end()) return;
        std::uint8_t sides = it->second;
        touching_.erase(it);
        if ((sides & 1) && alive(false)) DeliverSide(p, *ResolveCollider(p.a), p.a, p.b, true);
        if ((sides & 2) && alive(false)) DeliverSide(p, *ResolveCollider(p.b), p.b, p.a, false);
        return;
    }
    // Begins and stays need both colliders still in the world: the first side's
    // callbacks may have removed or switched off either of them.
    std::uint8_t sides = 0;
    if (alive(true)) {
        DeliverSide(p, *ResolveCollider(p.a), p.a, p.b, true);
        sides |= 1;
    }
    if (alive(true)) {
        DeliverSide(p, *ResolveCollider(p.b), p.b, p.a, false);
        sides |= 2;
    }
    if (p.phase == Phase::Begin && sides) touching_[{p.a, p.b}] = sides;
}

void PhysicsWorld::GatherReceivers(const SceneObject& object) {
    for (const auto& c : object.components())
        receivers_.push_back(c->handleId());
}

void PhysicsWorld::DeliverSide(const Pending& p, Collider& self, HandleId selfId, HandleId otherId,
                               bool sideA) {
    receivers_.clear();
    GatherReceivers(self.object());
    if (PhysicsBody* body = self.attachedBody(); body && !self.onBodyObject_) GatherReceivers(body->object());
    Collision collision;
    if (!p.trigger) FillCollision(collision, p, self, *ResolveCollider(otherId), sideA);
    for (HandleId id : receivers_) {
        auto* c = static_cast<Component*>(HandleTable::Resolve(id));
        if (!c || !c->IsActiveAndEnabled()) continue;
        Collider* me = ResolveCollider(selfId);
        Collider* other = ResolveCollider(otherId);
        if (!me || !other || Leaving(*me) || Leaving(*other)) return;
        if (p.trigger) {
            switch (p.phase) {
            case Phase::Begin:
                ComponentCallbacks::TriggerBegin(*c, *other);
                break;
            case Phase::Stay:
                ComponentCallbacks::TriggerStay(*c, *other);
                break;
            case Phase::End:
                ComponentCallbacks::TriggerEnd(*c, *other);
                break;
            }
        } else {
            switch (p.phase) {
            case Phase::Begin:
                ComponentCallbacks::ContactBegin(*c, collision);
                break;
            case Phase::Stay:
                ComponentCallbacks::ContactStay(*c, collision);
                break;
            case Phase::End:
                ComponentCallbacks::ContactEnd(*c, collision);
                break;
            }
        }
    }
}

void PhysicsWorld::FillCollision(Collision& c, const Pending& p, Collider& self, Collider& other,
                                 bool sideA) const {
    c.collider = &self;
    c.otherCollider = &other;
    c.otherObject = &other.object();
    c.otherBody = other.attachedBody();
    Vec2 mine = sideA ? p.velocityA : p.velocityB;
    Vec2 theirs = sideA ? p.velocityB : p.velocityA;
    c.relativeVelocity = theirs - mine;
    // Box2D's normal points from fixture A to fixture B.
    c.normal = sideA ? p.normal : -p.normal;
    c.contactCount = p.pointCount;
    for (int i = 0; i < p.pointCount; ++i)
        c.contacts[i] = {p.points[i], c.normal, p.separations[i]};
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) const {
    CircleQuery query(ToB2(center), radius, layerMask, true);
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2(radius, radius));
    box.upperBound = ToB2(center + Vec2(radius, radius));
    world_->QueryAABB(&query, box);
    return query.found.empty() ? nullptr : query.found.front();
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                      std::uint32_t layerMask) const {
    CircleQuery query(ToB2(center), radius, layerMask, false);
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2(radius, radius));
    box.upperBound = ToB2(center + Vec2(radius, radius));
    world_->QueryAABB(&query, box);
    return std::move(query.found);
}

} // namespace rt
