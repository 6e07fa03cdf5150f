/*
 * Steps a Box2D world and the trigger trees kept beside it, and turns the touches of both into one
 * stream of begin, stay and end callbacks. FixedStep pushes poses in, finds tree pairs, steps
 * Box2D, writes poses back, then turns the recorded notes into pending deliveries before any
 * callback runs. Running pairs live in touches_, found through touchIndex_ by a pair of handles,
 * so a collider destroyed by a callback resolves to null instead of dangling. Layer rules and the
 * two switches are static and outlive a world; changing one re-sorts the current world's colliders
 * or bodies at once. Overlap queries cover both Box2D and the trees.
 */
#include "Runtime/Physics/PhysicsWorld.h"

#include "Runtime/Core/Component.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Collision.h"
#include "Runtime/Physics/Internal/Box2DConvert.h"
#include "Runtime/Physics/Internal/ColliderShape.h"
#include "Runtime/Physics/Internal/ContactRecorder.h"
#include "Runtime/Physics/Internal/ShapeMass.h"
#include "Runtime/Physics/Internal/TriggerLayers.h"
#include "Runtime/Physics/Internal/TriggerPairs.h"
#include "Runtime/Physics/Internal/TriggerTreeCheck.h"
#include "Runtime/Physics/PhysicsBody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace rt {

namespace {

PhysicsWorld* gCurrent = nullptr; // the running host's world, once asked for

constexpr std::uint16_t kAnyLayer = 0xFFFF; // a layer outside 0..31: meets every layer

// Row n: bit m set when layer n meets layer m; kept symmetric.
using LayerRows = std::array<std::uint32_t, PhysicsWorld::kLayerCount>;
// Filled on the first call, with every layer meeting every layer, so layer rules can be set before
// a world exists.
LayerRows& LayerMatrix() {
    static LayerRows rows = [] {
        LayerRows all{};
        all.fill(PhysicsWorld::kAllLayers);
        return all;
    }();
    return rows;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

bool& TriggerTreesSwitch() {
    static bool on = true;
    return on;
}

bool& RuntimeBodiesSwitch() {
    static bool on = true;
    return on;
}

// Box2D asks this for every pair its broad phase finds, and again for running
// contacts after a refilter; a pair it refuses gets no contact at all.
class LayerFilter final : public b2ContactFilter {
public:
    // The category bits hold a plain layer number here, not Box2D's usual bit mask. For layers 3
    // and 5 it takes row 3, shifts it right by 5 and reads the lowest bit; the rows are symmetric,
    // so the order of a and b does not matter. The kAnyLayer tests must come first, since 0xFFFF
    // would index far outside the rows.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        std::uint16_t la = a->GetFilterData().categoryBits;
        std::uint16_t lb = b->GetFilterData().categoryBits;
        return la == kAnyLayer || lb == kAnyLayer || ((LayerMatrix()[la] >> lb) & 1u);
    }
};

// The cast is unchecked, so the id must have come from a collider. Callers must test for null,
// which is how a collider that is gone shows up.
Collider* ResolveCollider(HandleId id) { return static_cast<Collider*>(HandleTable::Resolve(id)); }

// Destroyed colliders keep their fixtures until the end of the frame; they take
// part in nothing from the moment they are marked.
bool Leaving(const Collider& c) { return c.IsDestroying() || c.object().IsDestroying(); }

// A layer outside 0 to 31 has no bit in the mask, and shifting by it would be undefined, so such
// colliders are found only by a query for all layers.
bool OnLayer(int layer, std::uint32_t mask) {
    if (layer < 0 || layer > 31)
        return mask == PhysicsWorld::kAllLayers;
    return (mask >> layer) & 1u;
}

// Box2D reports fixtures whose broad-phase boxes meet the query box, which is looser than the
// circle, so each candidate is tested again against its real shape.
class CircleQuery final : public b2QueryCallback {
public:
    CircleQuery(b2Vec2 center, float radius, std::uint32_t mask, bool firstOnly)
        : center_(center), radius_(radius), mask_(mask), firstOnly_(firstOnly) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider* c = ResolveCollider(UnpackHandle(fixture->GetUserData().pointer));
        if (!c || Leaving(*c) || !OnLayer(c->layer(), mask_) ||
            !CircleOverlaps(*fixture->GetShape(), fixture->GetBody()->GetTransform(), center_, radius_))
            return true;
        found.push_back(c);
        // Returning false makes Box2D end the query. With firstOnly the hit is therefore whichever
        // fixture was reported first, not the nearest one.
        return !firstOnly_;
    }

    std::vector<Collider*> found;

private:
    b2Vec2 center_;
    float radius_;
    std::uint32_t mask_;
    bool firstOnly_;
};

// Appends to the caller's vector through a reference, so that vector must outlive the query; what
// it already holds stays.
class BoxQuery final : public b2QueryCallback {
public:
    BoxQuery(const b2AABB& box, std::uint32_t mask, std::vector<Collider*>& found)
        : box_(box), mask_(mask), found_(found) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider* c = ResolveCollider(UnpackHandle(fixture->GetUserData().pointer));
        if (c && !Leaving(*c) && OnLayer(c->layer(), mask_) &&
            BoxOverlaps(*fixture->GetShape(), fixture->GetBody()->GetTransform(), box_))
            found_.push_back(c);
        return true;
    }

private:
    b2AABB box_;
    std::uint32_t mask_;
    std::vector<Collider*>& found_;
};

} // namespace

// Packs index and generation of each handle into one 64-bit word. Only the first word is
// multiplied, so swapping the sides normally gives another hash: keys are ordered, and a lookup
// that may meet either order has to try both.
std::size_t PhysicsWorld::PairHash::operator()(const PairKey& k) const {
    std::uint64_t a = (std::uint64_t{k.a.index} << 32) | k.a.generation;
    std::uint64_t b = (std::uint64_t{k.b.index} << 32) | k.b.generation;
    return std::hash<std::uint64_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
}

PhysicsWorld::PhysicsWorld()
    : recorder_(std::make_unique<ContactRecorder>()), filter_(std::make_unique<LayerFilter>()),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      runtimeWorld_(std::make_unique<b2World>(b2Vec2(0, 0))), layers_(std::make_unique<TriggerLayers>()),
      pairs_(std::make_unique<TriggerPairs>()) {
    // Box2D keeps plain pointers to the listener and the filter and owns neither, so both must
    // outlive their use by world_.
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(filter_.get());
    // A sleeping body would miss triggers that move onto it; the game's bodies move anyway.
    world_->SetAllowSleeping(false);
}

// Replaces both worlds and all pair state once no body is left in either, keeping only the gravity
// and the filter. A locked world is in the middle of a step and must not be destroyed. Touches
// still listed are dropped without an end callback.
void PhysicsWorld::AfreshIfEmpty() {
    if (world_->GetBodyCount() > 0 || runtimeWorld_->GetBodyCount() > 0 || world_->IsLocked())
        return;
    const b2Vec2 gravity = world_->GetGravity();
    // The old world points at the old recorder until it is replaced just below; with no bodies it
    // has no contacts left to report.
    recorder_ = std::make_unique<ContactRecorder>();
    world_ = std::make_unique<b2World>(gravity);
    runtimeWorld_ = std::make_unique<b2World>(b2Vec2(0, 0));
    layers_ = std::make_unique<TriggerLayers>();
    pairs_ = std::make_unique<TriggerPairs>();
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(filter_.get());
    world_->SetAllowSleeping(false);
    notes_.clear();
    ended_.clear();
    pending_.clear();
    solids_.clear();
    touches_.clear();
    touchIndex_.clear();
    receivers_.clear();
    live_ = {};
}

PhysicsWorld::~PhysicsWorld() {
    // Only the world that is cached clears the pointer; the next Current() then asks the host
    // again.
    if (gCurrent == this)
        gCurrent = nullptr;
}

// Bodies and colliders come and go by the hundred: skip the host's module lookup.
PhysicsWorld& PhysicsWorld::Current() {
    if (!gCurrent)
        gCurrent = &Host::Current().Module<PhysicsWorld>();
    return *gCurrent;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Warning("PhysicsWorld: no layer pair ({0}, {1}); layers are 0 to {2}", a, b, kLayerCount - 1);
        return;
    }
    if (LayersCollide(a, b) == collide)
        return;
    LayerRows& rows = LayerMatrix();
    // The early return above proves the bit differs from what is wanted, so flipping it sets it.
    rows[a] ^= 1u << b;
    // The mirrored bit keeps the rows symmetric. When a equals b both flips would hit the same bit
    // and cancel out, so the second is left out.
    if (a != b)
        rows[b] ^= 1u << a;
    if (gCurrent)
        gCurrent->RefilterAll();
}

// A layer out of range meets everything, the same answer LayerFilter gives for kAnyLayer.
bool PhysicsWorld::LayersCollide(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b))
        return true;
    return (LayerMatrix()[a] >> b) & 1u;
}

void PhysicsWorld::ResetLayerCollisions() {
    LayerRows& rows = LayerMatrix();
    // Has to be read before the fill, which would hide whether anything differed; a reset that
    // changes nothing skips the costly refilter.
    bool changed = std::any_of(rows.begin(), rows.end(), [](std::uint32_t r) { return r != kAllLayers; });
    rows.fill(kAllLayers);
    if (changed && gCurrent)
        gCurrent->RefilterAll();
}

void PhysicsWorld::SetTriggerTrees(bool on) {
    if (TriggerTreesSwitch() == on)
        return;
    TriggerTreesSwitch() = on;
    // KeepsInTree reads the switch, so the refilter after the change moves triggers into the trees
    // or back to Box2D.
    if (gCurrent)
        gCurrent->RefilterAll();
}

bool PhysicsWorld::TriggerTreesOn() { return TriggerTreesSwitch(); }

void PhysicsWorld::SetRuntimeBodies(bool on) {
    if (RuntimeBodiesSwitch() == on)
        return;
    RuntimeBodiesSwitch() = on;
    if (!gCurrent)
        return;
    // Walks a copy of the list, so a move that changes bodies_ cannot upset the loop. Box2DBody is
    // called for its effect of bringing the body back; the reference it returns is not needed.
    for (PhysicsBody* body : std::vector<PhysicsBody*>(gCurrent->bodies_)) {
        if (on)
            body->MoveToRuntime();
        else
            body->Box2DBody();
    }
}

bool PhysicsWorld::RuntimeBodiesOn() { return RuntimeBodiesSwitch(); }

std::size_t PhysicsWorld::runtimeBodyCount() const {
    return static_cast<std::size_t>(
        std::count_if(bodies_.begin(), bodies_.end(), [](const PhysicsBody* b) { return b->runtime_; }));
}

void PhysicsWorld::SetTriggerTreeCheck(bool on) { TriggerTreeCheck::Set(on); }
std::uint64_t PhysicsWorld::TriggerTreeCheckedPairs() { return TriggerTreeCheck::compared(); }

// A tree holds the triggers of one layer, and only of a layer that does not meet itself, so no two
// entries of one tree ever need pairing. Layers out of range meet everything and stay in Box2D.
bool PhysicsWorld::KeepsInTree(const Collider& collider) const {
    int layer = collider.layer();
    return TriggerTreesSwitch() && collider.isTrigger() && ValidLayer(layer) && !LayersCollide(layer, layer);
}

// Layer 7 stays 7, while -1 or 40 becomes kAnyLayer.
std::uint16_t PhysicsWorld::FilterLayer(int layer) {
    return ValidLayer(layer) ? static_cast<std::uint16_t>(layer) : kAnyLayer;
}

void PhysicsWorld::RefilterAll() {
    // Box2D checks the running contacts again and pairs every shape anew in the next
    // step; triggers whose layer starts or stops meeting itself change places.
    std::vector<Collider*> moving;
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider* c = ResolveCollider(UnpackHandle(f->GetUserData().pointer));
            if (c && KeepsInTree(*c))
                moving.push_back(c);
            else
                f->Refilter();
        }
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (const TriggerTree* tree = layers_->tree(layer))
            for (const TriggerTree::Entry& e : tree->entries())
                if (!KeepsInTree(*e.collider))
                    moving.push_back(e.collider);
    // Moved only after both walks, because replacing a collider changes the fixture lists and tree
    // entries being walked.
    for (Collider* c : moving)
        c->Replace();
}

ShapeMass& PhysicsWorld::mass() {
    if (!mass_)
        mass_ = std::make_unique<ShapeMass>();
    return *mass_;
}

// Passes the list Box2D's listener also writes to, so notes from both sources are collected
// together.
void PhysicsWorld::Leave(Collider& collider) { pairs_->Leave(collider, recorder_->notes()); }

// Moves a collider from Box2D into its layer's tree while its running touches carry on, so the
// game hears no end and no new begin for them.
void PhysicsWorld::MoveToTree(Collider& collider) {
    // Destroying the fixture ends its touching contacts at once; those pairs go on in the tree.
    std::vector<ContactNote>& notes = recorder_->notes();
    // Marks where the notes made by destroying the fixture start. With 4 notes waiting and 2
    // touching pairs, from is 4, notes 4 and 5 are handled below, and the list is cut back to 4.
    const std::size_t from = notes.size();
    collider.DestroyFixture();
    ColliderShape shape(collider.round());
    collider.Refit(shape.get(), collider.frame_);
    layers_->AddToTree(collider, *collider.box2dBody_, shape);
    for (std::size_t i = from; i < notes.size(); ++i) {
        Collider* a = ResolveCollider(notes[i].a);
        Collider* b = ResolveCollider(notes[i].b);
        if (Touch* t = FindTouch(notes[i].a, notes[i].b); t && a && b) {
            // The Box2D contact is gone, so the pointer must be cleared before a stay reads it;
            // AddSolid then takes its path without points.
            t->contact = nullptr;
            pairs_->Adopt(*a, *b);
        }
    }
    // Without this cut, CollectContacts would read the notes as real ends and close the pairs just
    // adopted.
    notes.resize(from);
    pairs_->TakeBack(collider);
}

// The way back from MoveToTree. Pairs are handed over before the tree entry goes; at the next
// collection a new Box2D contact takes a pair up through TakeUp, and pairs returned by
// EndHandedOver get their end.
void PhysicsWorld::MoveToBox2D(Collider& collider) {
    collider.Box2DBody(); // while its tree entry is there to follow the body
    pairs_->HandOver(collider);
    layers_->RemoveFromTree(collider);
    collider.CreateFixture();
}

// The pointer leads into touches_, so it holds only until an entry is added or removed.
PhysicsWorld::Touch* PhysicsWorld::FindTouch(HandleId a, HandleId b) {
    auto it = touchIndex_.find({a, b});
    if (it == touchIndex_.end())
        it = touchIndex_.find({b, a});
    return it == touchIndex_.end() ? nullptr : &touches_[it->second];
}

std::size_t PhysicsWorld::treeColliderCount() const { return layers_->count(); }

Vec2 PhysicsWorld::gravity() const { return ToVec2(world_->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { world_->SetGravity(ToB2(gravity)); }

void PhysicsWorld::Add(PhysicsBody& body) {
    body.worldIndex_ = bodies_.size();
    bodies_.push_back(&body);
}

// Fills the gap with the last body, so the order of bodies_ is not kept. Removing slot 1 of 4
// moves the body from slot 3 to slot 1 and updates its index.
void PhysicsWorld::Remove(PhysicsBody& body) {
    std::size_t i = body.worldIndex_;
    // The identity test matters as much as the range: a body that was never added has index 0 and
    // would otherwise remove whichever body sits there.
    if (i >= bodies_.size() || bodies_[i] != &body)
        return;
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
}

void PhysicsWorld::Add(Collider& collider) {
    collider.worldIndex_ = polled_.size();
    polled_.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    std::size_t i = collider.worldIndex_;
    if (i >= polled_.size() || polled_[i] != &collider)
        return;
    polled_[i] = polled_.back();
    polled_[i]->worldIndex_ = i;
    polled_.pop_back();
}

void PhysicsWorld::FixedStep() {
    const float dt = Time::kFixedStep;
    // The sync loops run no game code, so the lists cannot change under them; game
    // code first runs when the contacts are delivered, last.
    for (PhysicsBody* body : bodies_)
        body->BeforeStep(dt);
    for (Collider* collider : polled_)
        collider->Sync();
    // At the poses Box2D's own collision pass is about to use.
    pairs_->Find(*layers_, *world_, recorder_->notes());
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    if (TriggerTreeCheck::on())
        TriggerTreeCheck::Compare(*world_, *pairs_);
    // Passed along because runtimeWorld_ has zero gravity; bodies moved by the runtime need the
    // real value.
    const b2Vec2 g = world_->GetGravity();
    for (PhysicsBody* body : bodies_)
        body->AfterStep(dt, g);
    // Comes after the bodies have their new poses, and before callbacks can run overlap queries
    // against the trees.
    layers_->RefreshMoving();
    CollectContacts();
    // Each p refers into pending_, and an end reads its begin there by index, so the list must
    // stay unchanged until the loop is done.
    for (Pending& p : pending_)
        Deliver(p);
}

std::uint32_t PhysicsWorld::AddSolid(const Touch& touch) {
    if (touch.contact)
        return AddSolid(touch.contact);
    // A solid pair that went on in a tree after its collider became a trigger: a
    // sensor's contact, without points.
    std::uint32_t i = AddSolid(nullptr);
    // A collider that is gone or has no body counts as standing still.
    auto velocity = [](HandleId id) {
        Collider* c = ResolveCollider(id);
        return c && c->box2dBody_ ? ToVec2(c->box2dBody_->GetLinearVelocity()) : Vec2{};
    };
    solids_[i].velocityA = velocity(touch.a);
    solids_[i].velocityB = velocity(touch.b);
    return i;
}

// Returns an index, since solids_ may reallocate as more entries are added. A null contact yields
// an entry with default values.
std::uint32_t PhysicsWorld::AddSolid(b2Contact* contact) {
    SolidData& d = solids_.emplace_back();
    if (contact) {
        d.pointCount = contact->GetManifold()->pointCount;
        if (d.pointCount > 0) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            d.normal = ToVec2(wm.normal);
            for (int i = 0; i < d.pointCount; ++i) {
                d.points[i] = ToVec2(wm.points[i]);
                d.separations[i] = wm.separations[i];
            }
        }
        d.velocityA = ToVec2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
        d.velocityB = ToVec2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    }
    return static_cast<std::uint32_t>(solids_.size() - 1);
}

// The index of this delivery is kept in the touch, so an end noted in the same step can find out
// which sides heard the begin. If the pair is already listed, its record is overwritten, not
// doubled.
void PhysicsWorld::NoteBegin(const ContactNote& n) {
    auto index = static_cast<std::uint32_t>(pending_.size());
    Pending& p = pending_.emplace_back();
    p.phase = Phase::Begin;
    p.trigger = n.trigger;
    p.a = n.a;
    p.b = n.b;
    if (!n.trigger) {
        p.solid = AddSolid(n.contact);
        solids_[p.solid].velocityA = n.velocityA; // the impact, before the solver absorbed it
        solids_[p.solid].velocityB = n.velocityB;
    }
    auto [it, added] = touchIndex_.try_emplace({n.a, n.b}, static_cast<std::uint32_t>(touches_.size()));
    if (added)
        touches_.emplace_back();
    touches_[it->second] = {n.a, n.b, n.contact, n.trigger, true, 0, index};
}

void PhysicsWorld::NoteEnd(const ContactNote& n) {
    // A pair that moved between a tree and Box2D may end in the other order.
    auto it = touchIndex_.find({n.a, n.b});
    if (it == touchIndex_.end())
        it = touchIndex_.find({n.b, n.a});
    if (it == touchIndex_.end())
        return;
    std::uint32_t i = it->second;
    // A copy, because the slot is about to be overwritten or removed while the end still needs its
    // data.
    Touch touch = touches_[i];
    touchIndex_.erase(it);
    // The last touch fills the gap and its index entry follows: removing slot 1 of 5 moves slot 4
    // to slot 1. If the removed touch is itself the last, this must be skipped, or it would put
    // the erased key back.
    if (i + 1 != touches_.size()) {
        touches_[i] = touches_.back();
        touchIndex_[{touches_[i].a, touches_[i].b}] = i;
    }
    touches_.pop_back();
    Pending& p = pending_.emplace_back();
    p.phase = Phase::End;
    p.trigger = touch.trigger; // as it began, even if the collider switched kind since
    p.a = touch.a;
    p.b = touch.b;
    p.sides = touch.sides;
    if (touch.fresh)
        p.begin = touch.begin; // its sides are known once that begin is delivered
    if (!p.trigger)
        p.solid = AddSolid(nullptr); // an end has no points
}

void PhysicsWorld::CollectContacts() {
    // Everything is read from Box2D before the first callback, which may change the world.
    notes_.swap(recorder_->notes());
    pending_.clear();
    solids_.clear();
    for (const ContactNote& n : notes_) {
        // A pair the trees already kept alive is no new begin to the game; only its contact
        // changes.
        if (n.begin && n.contact && pairs_->TakenUp(n.a, n.b))
            TakeUp(n);
        else if (n.begin)
            NoteBegin(n);
        else
            NoteEnd(n);
    }
    notes_.clear();
    // Runs after the notes, so that new contacts have had the chance to take up their pairs first.
    pairs_->EndHandedOver(ended_);
    for (const ContactNote& n : ended_)
        NoteEnd(n);
    ended_.clear();
    // The notes have removed every pair that stopped touching, so each contact below is alive.
    for (Touch& t : touches_) {
        // A pair that began in this step gets its begin only; stays start with the next step.
        if (t.fresh) {
            t.fresh = false;
            continue;
        }
        // Neither side heard the begin, so neither may hear a stay.
        if (t.sides == 0)
            continue;
        Pending& p = pending_.emplace_back();
        p.trigger = t.trigger;
        p.sides = t.sides;
        p.a = t.a;
        p.b = t.b;
        if (!p.trigger)
            p.solid = AddSolid(t);
    }
}

void PhysicsWorld::TakeUp(const ContactNote& n) {
    // Box2D's new contact carries on a pair the runtime kept; it reads the pair as
    // Box2D orders it from now on.
    auto it = touchIndex_.find({n.a, n.b});
    if (it == touchIndex_.end()) {
        it = touchIndex_.find({n.b, n.a});
        if (it == touchIndex_.end())
            return;
        std::uint32_t i = it->second;
        touchIndex_.erase(it);
        Touch& t = touches_[i];
        std::swap(t.a, t.b);
        // Bit 0 says side a heard the begin, bit 1 side b. The sides have just traded places, so
        // the bits must too: 1 becomes 2, 2 becomes 1, and 3 stays 3.
        t.sides = static_cast<std::uint8_t>(((t.sides & 1) << 1) | ((t.sides & 2) >> 1));
        it = touchIndex_.emplace(PairKey{t.a, t.b}, i).first;
    }
    touches_[it->second].contact = n.contact;
}

// Says whether the pair can still be delivered. Colliders on their way out never count; inWorld
// also demands that both are still switched on in the world.
inline bool PhysicsWorld::Alive(const Pending& p, bool inWorld) {
    // Handles are looked up again only after something was released, since until then the cached
    // pointers hold. The lookups counter tells DeliverSide that its own gathered pointers may be
    // stale too.
    if (live_.seen != HandleTable::ReleaseCount()) {
        live_.seen = HandleTable::ReleaseCount();
        live_.a = ResolveCollider(p.a);
        live_.b = ResolveCollider(p.b);
        ++live_.lookups;
    }
    Collider* a = live_.a;
    Collider* b = live_.b;
    return a && b && !Leaving(*a) && !Leaving(*b) && (!inWorld || (a->inWorld() && b->inWorld()));
}

void PhysicsWorld::Deliver(Pending& p) {
    // Alive refreshes only when the release count changes, not when the pair does, so live_ must
    // be loaded here or it would judge the previous pair.
    live_.seen = HandleTable::ReleaseCount();
    live_.a = ResolveCollider(p.a);
    live_.b = ResolveCollider(p.b);
    if (p.phase == Phase::Begin) {
        // The first side's callbacks may have removed or switched off either collider.
        if (Alive(p, true)) {
            DeliverSide(p, true);
            p.sides |= 1;
        }
        if (Alive(p, true)) {
            DeliverSide(p, false);
            p.sides |= 2;
        }
        // The pair is missing here if it also ended in this step; its end then reads the sides
        // from the pending begin.
        if (auto it = touchIndex_.find({p.a, p.b}); it != touchIndex_.end())
            touches_[it->second].sides = p.sides;
        return;
    }
    // Stays and ends go to the sides that heard the begin; an end whose collider is
    // gone is dropped.
    std::uint8_t sides = p.begin != kNone ? pending_[p.begin].sides : p.sides;
    // A stay needs both colliders in the world, but an end still goes out when one was merely
    // switched off, so the begin gets its match.
    bool inWorld = p.phase == Phase::Stay;
    if ((sides & 1) && Alive(p, inWorld))
        DeliverSide(p, true);
    if ((sides & 2) && Alive(p, inWorld))
        DeliverSide(p, false);
}

// Stores the handle next to the pointer, so a receiver can be looked up again once a callback has
// destroyed something.
void PhysicsWorld::GatherReceivers(const SceneObject& object, const Component* collider,
                                   const Component* body) {
    // The physics components themselves never listen; skipping them halves the calls.
    for (const auto& c : object.components())
        if (c.get() != collider && c.get() != body)
            receivers_.push_back({c.get(), c->handleId()});
}

void PhysicsWorld::DeliverSide(const Pending& p, bool sideA) {
    Collider& self = sideA ? *live_.a : *live_.b;
    Collider& other = sideA ? *live_.b : *live_.a;
    receivers_.clear();
    PhysicsBody* body = self.attachedBody();
    GatherReceivers(self.object(), &self, body);
    // A collider on a child object also reports to the body's object. Without the test, a collider
    // on the body's own object would report to each component twice.
    if (body && !self.onBodyObject_)
        GatherReceivers(body->object(), &self, body);
    std::optional<Collision> collision; // triggers need none
    if (!p.trigger)
        FillCollision(collision.emplace(), solids_[p.solid], self, other, sideA);
    // Taken before the first callback; any later difference means something was released and the
    // gathered pointers can no longer be used.
    const int lookups = live_.lookups;
    for (const Receiver& r : receivers_) {
        // A collider switched off by an earlier receiver still finishes this side, so
        // every receiver that hears a begin also hears the end.
        if (!Alive(p, false))
            return;
        // After a destruction the gathered pointers may dangle: look each one up.
        Component* c =
            live_.lookups == lookups ? r.component : static_cast<Component*>(HandleTable::Resolve(r.id));
        // An earlier receiver may have destroyed or disabled this one.
        if (!c || !c->IsActiveAndEnabled())
            continue;
        // Read anew for each receiver, as Alive may have refreshed live_ since the last one.
        Collider& o = sideA ? *live_.b : *live_.a;
        if (p.trigger) {
            switch (p.phase) {
            case Phase::Begin:
                ComponentCallbacks::TriggerBegin(*c, o);
                break;
            case Phase::Stay:
                ComponentCallbacks::TriggerStay(*c, o);
                break;
            case Phase::End:
                ComponentCallbacks::TriggerEnd(*c, o);
                break;
            }
        } else {
            switch (p.phase) {
            case Phase::Begin:
                ComponentCallbacks::ContactBegin(*c, *collision);
                break;
            case Phase::Stay:
                ComponentCallbacks::ContactStay(*c, *collision);
                break;
            case Phase::End:
                ComponentCallbacks::ContactEnd(*c, *collision);
                break;
            }
        }
    }
}

void PhysicsWorld::FillCollision(Collision& c, const SolidData& d, Collider& self, Collider& other,
                                 bool sideA) const {
    c.collider = &self;
    c.otherCollider = &other;
    c.otherObject = &other.object();
    c.otherBody = other.attachedBody();
    // Velocities are seen from self: moving at (2, 0) into something at rest gives a relative
    // velocity of (-2, 0). The normal is flipped for side B, so on both sides it points from self
    // to the other collider.
    Vec2 mine = sideA ? d.velocityA : d.velocityB;
    Vec2 theirs = sideA ? d.velocityB : d.velocityA;
    c.relativeVelocity = theirs - mine;
    // Box2D's normal points from fixture A to fixture B.
    c.normal = sideA ? d.normal : -d.normal;
    c.contactCount = d.pointCount;
    for (int i = 0; i < d.pointCount; ++i)
        c.contacts[i] = {d.points[i], c.normal, d.separations[i]};
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) const {
    CircleQuery query(ToB2(center), radius, layerMask, true);
    world_->QueryAABB(&query, CircleBox(ToB2(center), radius));
    // The trees are asked only when Box2D found nothing, so a hit in Box2D wins even if a trigger
    // in a tree is nearer.
    if (query.found.empty())
        layers_->OverlapCircle(ToB2(center), radius, layerMask, true, query.found);
    return query.found.empty() ? nullptr : query.found.front();
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius,
                                                      std::uint32_t layerMask) const {
    CircleQuery query(ToB2(center), radius, layerMask, false);
    world_->QueryAABB(&query, CircleBox(ToB2(center), radius));
    layers_->OverlapCircle(ToB2(center), radius, layerMask, false, query.found);
    // The vector is a member of the query, which a plain return would copy.
    return std::move(query.found);
}

void PhysicsWorld::OverlapBox(Vec2 center, Vec2 halfSize, std::vector<Collider*>& found,
                              std::uint32_t layerMask) const {
    // A negative half size would put the lower corner above the upper one. A half size of (-1, 2)
    // around the origin gives the box from (-1, -2) to (1, 2).
    const b2Vec2 half(std::fabs(halfSize.x), std::fabs(halfSize.y));
    const b2AABB box{ToB2(center) - half, ToB2(center) + half};
    BoxQuery query(box, layerMask, found);
    world_->QueryAABB(&query, box);
    layers_->OverlapBox(box, layerMask, found);
}

} // namespace rt
