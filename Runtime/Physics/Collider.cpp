#include "Runtime/Physics/Collider.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Physics/Box2DConvert.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace rt {

Collider::~Collider() { Detach(); }

int Collider::layer() const { return object().layer(); }
PhysicsBody* Collider::attachedBody() const { return attached_.get(); }

void Collider::WhenEnabled() { Attach(); }
void Collider::WhenDisabled() { Detach(); }
void Collider::WhenDestroyed() { Detach(); }

void Collider::WhenLayerChanged() {
    if (!fixture_)
        return;
    b2Filter filter = fixture_->GetFilterData();
    filter.categoryBits = PhysicsWorld::FilterLayer(layer());
    fixture_->SetFilterData(filter); // refilters its running contacts and pairs it anew
}

void Collider::SetTrigger(bool trigger) {
    def_.isTrigger = trigger;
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
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

void Collider::SetOffset(Vec2 offset) {
    def_.offset = offset;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (fixture_)
        ApplyFrame(ComputeFrame());
}

void Collider::Attach() {
    if (fixture_)
        return;
    PhysicsWorld& world = PhysicsWorld::Current();
    PhysicsBody* owner = object().GetComponentInParent<PhysicsBody>();
    b2Body* body = owner ? owner->EnsureBody() : nullptr;
    if (body) {
        attached_ = owner;
        onBodyObject_ = &owner->object() == &object();
    } else {
        ownPosition_ = transform().position().xy();
        ownRotation_ = transform().rotation();
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = ToB2(ownPosition_);
        bd.angle = ownRotation_ * kDegToRad;
        ownBody_ = world.world().CreateBody(&bd);
        body = ownBody_;
        onBodyObject_ = true;
    }
    frame_ = ComputeFrame();
    b2FixtureDef fd;
    fd.density = 1; // the body sets its own mass; this only weighs shapes against each other
    fd.friction = def_.material.friction;
    fd.restitution = def_.material.bounciness;
    fd.isSensor = def_.isTrigger;
    fd.filter.categoryBits = PhysicsWorld::FilterLayer(layer());
    fd.userData.pointer = PackHandle(handleId());
    fixture_ = CreateFixture(*body, fd, frame_);
    // A shape on its body's object is kept up to date by that body.
    polled_ = ownBody_ || !onBodyObject_;
    if (polled_)
        world.Add(*this);
    if (!ownBody_)
        owner->AttachCollider(*this);
}

void Collider::Detach() {
    if (!fixture_)
        return;
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Remove(*this);
    if (ownBody_) {
        world.world().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    } else {
        fixture_->GetBody()->DestroyFixture(fixture_);
    }
    fixture_ = nullptr;
    if (PhysicsBody* body = attached_.get())
        body->DetachCollider(*this);
    attached_.Reset();
}

void Collider::BodyGone() {
    if (!fixture_)
        return;
    PhysicsWorld::Current().Remove(*this);
    fixture_ = nullptr;
    attached_.Reset();
}

Collider::ShapeFrame Collider::ComputeFrame() const {
    Vec2 scale = transform().lossyScale().xy();
    if (onBodyObject_)
        return {{def_.offset.x * scale.x, def_.offset.y * scale.y}, 0, scale};
    const PhysicsBody* body = attached_.get();
    if (!body)
        return frame_;
    // A collider on a child: its place in the frame of the body's object.
    const Transform& bt = body->transform();
    float bodyRotation = bt.rotation();
    Vec2 d = transform().TransformPoint(Vec3(def_.offset, 0)).xy() - bt.position().xy();
    float a = -bodyRotation * kDegToRad;
    float c = std::cos(a), s = std::sin(a);
    return {
        {c * d.x - s * d.y, s * d.x + c * d.y}, (transform().rotation() - bodyRotation) * kDegToRad, scale};
}

void Collider::ApplyFrame(const ShapeFrame& frame) {
    frame_ = frame;
    Refit(*fixture_->GetShape(), frame);
    if (PhysicsBody* body = attached_.get())
        body->ApplyMass();
    // Setting the pose again makes Box2D refit the shape's broad-phase box.
    b2Body* b = fixture_->GetBody();
    b->SetTransform(b->GetPosition(), b->GetAngle());
}

void Collider::Sync() {
    if (ownBody_) {
        Vec2 p = transform().position().xy();
        float r = transform().rotation();
        if (p != ownPosition_ || r != ownRotation_) {
            ownBody_->SetTransform(ToB2(p), r * kDegToRad);
            ownPosition_ = p;
            ownRotation_ = r;
        }
    }
    ShapeFrame frame = ComputeFrame();
    if (!(frame == frame_))
        ApplyFrame(frame);
}

} // namespace rt
