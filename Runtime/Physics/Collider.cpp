/*
 * Keeps a collider's shape in one of two places, as a fixture on a Box2D body or as an entry in
 * the trees of TriggerLayers. Attach finds a body or makes a static one, works out the shape's
 * frame and puts the shape where KeepsInTree says; Replace moves it when that answer changes.
 * ShapeChanged and Sync bring later changes in through ApplyFrame. Detach undoes it all, and
 * BodyGone does so when the body goes first.
 */
#include "Runtime/Physics/Collider.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Physics/Internal/Box2DConvert.h"
#include "Runtime/Physics/Internal/ColliderShape.h"
#include "Runtime/Physics/Internal/TriggerLayers.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace rt {

// Does nothing if the collider was already taken out when it was disabled or destroyed.
Collider::~Collider() { Detach(); }

int Collider::layer() const { return object().layer(); }
PhysicsBody* Collider::attachedBody() const { return attached_.get(); }

void Collider::WhenEnabled() { Attach(); }
void Collider::WhenDisabled() { Detach(); }
void Collider::WhenDestroyed() { Detach(); }

void Collider::WhenLayerChanged() {
    // If the new layer moves the shape between tree and Box2D, Replace has done the work and
    // nothing is left to do here.
    if (!inWorld() || Replace())
        return;
    TriggerLayers& layers = PhysicsWorld::Current().layers();
    if (!fixture_) {
        // From one layer's tree to another's; its pairs meet the new layer from the next step on.
        ColliderShape shape = layers.entry(*this).shape;
        // Read before RemoveFromTree, like the shape, because the old entry cannot be counted on
        // afterwards.
        bool shadowed = layers.entry(*this).shadow != nullptr;
        layers.RemoveFromTree(*this);
        layers.AddToTree(*this, *box2dBody_, shape);
        if (PhysicsBody* body = attached_.get(); body && shadowed)
            body->ApplyMass(); // Box2D weighed the body anew without the old shadow
        return;
    }
    layers.Unlist(*this);
    layers.List(*this);
    // Starts from the present filter so that its mask and group stay as they are.
    b2Filter filter = fixture_->GetFilterData();
    filter.categoryBits = PhysicsWorld::FilterLayer(layer());
    fixture_->SetFilterData(filter); // refilters its running contacts and pairs it anew
}

void Collider::SetTrigger(bool trigger) {
    // Stored first, so a collider outside the world gets it when its fixture is made.
    def_.isTrigger = trigger;
    if (!inWorld() || Replace())
        return;
    if (fixture_)
        fixture_->SetSensor(trigger);
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    def_.material = material;
    if (!fixture_)
        return;
    fixture_->SetFriction(material.friction);
    fixture_->SetRestitution(material.bounciness);
    // Box2D mixes the two surfaces when a contact starts; refresh the running ones.
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == fixture_ || e->contact->GetFixtureB() == fixture_) {
            // The contact list is that of the whole body, hence the test for this fixture above.
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

void Collider::SetOffset(Vec2 offset) {
    def_.offset = offset;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (inWorld())
        ApplyFrame(ComputeFrame());
}

// A body without a fixture means that the shape lies in a tree; with neither, the collider is
// outside the world and has no shape.
const b2Shape* Collider::shape() const {
    if (fixture_)
        return fixture_->GetShape();
    if (box2dBody_)
        return &PhysicsWorld::Current().layers().entry(*this).shape.get();
    return nullptr;
}

void Collider::Attach() {
    if (inWorld())
        return;
    PhysicsWorld& world = PhysicsWorld::Current();
    PhysicsBody* owner = object().GetComponentInParent<PhysicsBody>();
    // With no owner, or no body from it, the collider gets a static body of its own below.
    b2Body* body = owner ? owner->EnsureBody() : nullptr;
    if (body) {
        attached_ = owner;
        onBodyObject_ = &owner->object() == &object();
    } else {
        // Kept so that Sync can tell whether the object has moved since.
        ownPosition_ = transform().position().xy();
        ownRotation_ = transform().rotation();
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = ToB2(ownPosition_);
        bd.angle = ownRotation_ * kDegToRad;
        world.AfreshIfEmpty();
        ownBody_ = world.world().CreateBody(&bd);
        body = ownBody_;
        onBodyObject_ = true;
    }
    box2dBody_ = body;
    // ComputeFrame reads attached_ and onBodyObject_, so both must be set by now.
    frame_ = ComputeFrame();
    if (world.KeepsInTree(*this)) {
        ColliderShape shape(round());
        Refit(shape.get(), frame_);
        world.layers().AddToTree(*this, *body, shape);
    } else {
        CreateFixture();
    }
    // A shape on its body's object is kept up to date by that body.
    polled_ = ownBody_ || !onBodyObject_;
    if (polled_)
        world.Add(*this);
    if (!ownBody_)
        owner->AttachCollider(*this);
}

// Asks the attached body anew, since its b2Body may have changed since Attach. A collider on its
// own static body has no attached one and keeps its pointer.
b2Body& Collider::Box2DBody() {
    if (PhysicsBody* body = attached_.get())
        box2dBody_ = &body->Box2DBody();
    return *box2dBody_;
}

void Collider::CreateFixture() {
    Box2DBody(); // a fixture is solved by Box2D: a body the runtime moved moves into its world
    // A local shape is enough, as Box2D's CreateFixture makes its own copy.
    ColliderShape shape(round());
    Refit(shape.get(), frame_);
    b2FixtureDef fd;
    fd.shape = &shape.get();
    fd.density = 1; // the body sets its own mass; this only weighs shapes against each other
    fd.friction = def_.material.friction;
    fd.restitution = def_.material.bounciness;
    fd.isSensor = def_.isTrigger;
    fd.filter.categoryBits = PhysicsWorld::FilterLayer(layer());
    fd.userData.pointer = PackHandle(handleId());
    fixture_ = box2dBody_->CreateFixture(&fd);
    PhysicsWorld::Current().layers().List(*this);
}

// Leaves box2dBody_ set, unlike Detach: the collider stays on its body, only without a fixture.
void Collider::DestroyFixture() {
    PhysicsWorld::Current().layers().Unlist(*this);
    box2dBody_->DestroyFixture(fixture_);
    fixture_ = nullptr;
}

void Collider::Detach() {
    if (!inWorld())
        return;
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Remove(*this);
    // fixture_ tells which place holds the shape, so this comes before it is cleared.
    if (fixture_)
        world.layers().Unlist(*this);
    else
        world.layers().RemoveFromTree(*this);
    // Destroying the collider's own body destroys the fixture too; only on another's body must the
    // fixture be removed by itself.
    if (ownBody_) {
        world.world().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    } else if (fixture_) {
        box2dBody_->DestroyFixture(fixture_);
    }
    fixture_ = nullptr;
    box2dBody_ = nullptr;
    world.Leave(*this); // after Box2D has ended its contacts
    if (PhysicsBody* body = attached_.get())
        body->DetachCollider(*this);
    attached_.Reset();
}

// Like Detach, but leaves the body alone: no fixture is destroyed and DetachCollider is not
// called.
void Collider::BodyGone() {
    if (!inWorld())
        return;
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Remove(*this);
    if (fixture_)
        world.layers().Unlist(*this);
    else
        world.layers().RemoveFromTree(*this);
    fixture_ = nullptr; // the body takes its fixture with it
    box2dBody_ = nullptr;
    world.Leave(*this);
    attached_.Reset();
}

// Returns true if the shape changed places, which tells the callers to skip their own update.
bool Collider::Replace() {
    PhysicsWorld& world = PhysicsWorld::Current();
    bool tree = world.KeepsInTree(*this);
    if (tree == inTree())
        return false;
    if (tree)
        world.MoveToTree(*this);
    else
        world.MoveToBox2D(*this);
    // Box2D weighed the body anew without or with the fixture.
    if (PhysicsBody* body = attached_.get())
        body->ApplyMass();
    return true;
}

// A fixture moves with its Box2D body; a tree entry has to be told.
void Collider::BodyMoved() {
    if (inTree())
        PhysicsWorld::Current().layers().Refresh(*this);
}

void Collider::BodyOff() {
    if (!inWorld())
        return;
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Leave(*this);
    // Hidden, not removed: the slot is kept so that BodyOn can show it again.
    if (inTree())
        world.layers().tree(placedLayer_)->Hide(slot_);
}

void Collider::BodyOn() {
    if (inTree())
        PhysicsWorld::Current().layers().tree(placedLayer_)->Show(slot_);
}

void Collider::BodyRetyped() {
    if (inWorld())
        PhysicsWorld::Current().Leave(*this);
}

Collider::ShapeFrame Collider::ComputeFrame() const {
    Vec2 scale = transform().lossyScale().xy();
    // The body already carries the object's rotation, so the offset is only scaled: (1, 0) at
    // scale (2, 2) gives the centre (2, 0) at angle 0.
    if (onBodyObject_)
        return {{def_.offset.x * scale.x, def_.offset.y * scale.y}, 0, scale};
    const PhysicsBody* body = attached_.get();
    // With the body gone the old frame is returned, so Sync sees no change.
    if (!body)
        return frame_;
    // A collider on a child: its place in the frame of the body's object.
    const Transform& bt = body->transform();
    float bodyRotation = bt.rotation();
    Vec2 d = transform().TransformPoint(Vec3(def_.offset, 0)).xy() - bt.position().xy();
    // Turns the world distance back into the body's axes. With the body at 90 degrees and d = (0,
    // 2), c is 0 and s is -1, which gives the centre (2, 0).
    float a = -bodyRotation * kDegToRad;
    float c = std::cos(a), s = std::sin(a);
    return {
        {c * d.x - s * d.y, s * d.x + c * d.y}, (transform().rotation() - bodyRotation) * kDegToRad, scale};
}

void Collider::ApplyFrame(const ShapeFrame& frame) {
    frame_ = frame;
    if (!fixture_) {
        TriggerLayers& layers = PhysicsWorld::Current().layers();
        Refit(layers.entry(*this).shape.get(), frame);
        if (PhysicsBody* body = attached_.get())
            body->ApplyMass();
        layers.Reshaped(*this);
        return;
    }
    // Changed in place, so the fixture and its contacts stay. Box2D does not weigh the body again
    // by itself, hence ApplyMass.
    Refit(*fixture_->GetShape(), frame);
    if (PhysicsBody* body = attached_.get())
        body->ApplyMass();
    // Setting the pose again makes Box2D refit the shape's broad-phase box.
    b2Body* b = fixture_->GetBody();
    b->SetTransform(b->GetPosition(), b->GetAngle());
}

// Brings the collider up to date with its object. A static body of its own is moved here, as no
// PhysicsBody does it; after that the shape is refitted only if its frame differs from the last
// one.
void Collider::Sync() {
    if (ownBody_) {
        Vec2 p = transform().position().xy();
        float r = transform().rotation();
        if (p != ownPosition_ || r != ownRotation_) {
            ownBody_->SetTransform(ToB2(p), r * kDegToRad);
            ownPosition_ = p;
            ownRotation_ = r;
            // The frame compared below is relative to the body and may be unchanged after a move,
            // so a tree entry is refreshed here.
            BodyMoved();
        }
    }
    ShapeFrame frame = ComputeFrame();
    if (!(frame == frame_))
        ApplyFrame(frame);
}

} // namespace rt
