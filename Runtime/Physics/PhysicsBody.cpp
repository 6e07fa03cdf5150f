#include "Runtime/Physics/PhysicsBody.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/SceneObject.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Internal/Box2DConvert.h"
#include "Runtime/Physics/Internal/ShapeMass.h"
#include "Runtime/Physics/Internal/TriggerLayers.h"
#include "Runtime/Physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace rt {

namespace {

b2BodyType ToBodyType(BodyType type) {
    switch (type) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    case BodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

// A float's bits: a signed zero differs from the other.
std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

} // namespace

// After WhenDestroyed this finds body_ null and does nothing. Otherwise the body goes without its
// colliders being attached elsewhere.
PhysicsBody::~PhysicsBody() { Release(false); }

void PhysicsBody::WhenCreated() { EnsureBody(); }

void PhysicsBody::WhenEnabled() {
    EnsureBody();
    // EnsureBody may have just made the body already enabled, so the colliders are told only when
    // the state really changes.
    if (!body_->IsEnabled()) {
        body_->SetEnabled(true);
        for (auto& r : colliders_)
            if (Collider* c = r.get())
                c->BodyOn();
    }
    bodyEnabled_ = true;
    PushTransform(); // the object may have been moved with a parent while it was off
}

void PhysicsBody::WhenDisabled() {
    if (body_ && body_->IsEnabled()) {
        body_->SetEnabled(false); // Box2D ends the fixtures' contacts; the colliders end the rest
        for (auto& r : colliders_)
            if (Collider* c = r.get())
                c->BodyOff();
    }
    bodyEnabled_ = false;
}

void PhysicsBody::WhenDestroyed() { Release(true); }

b2Body* PhysicsBody::EnsureBody() {
    if (body_)
        return body_;
    PhysicsWorld& world = PhysicsWorld::Current();
    Vec2 p = transform().position().xy();
    b2BodyDef bd;
    bd.type = ToBodyType(def_.type);
    bd.position = ToB2(p);
    bd.angle = transform().rotation() * kDegToRad;
    bd.linearVelocity = ToB2(def_.velocity);
    bd.angularVelocity = def_.angularVelocity * kDegToRad;
    bd.linearDamping = def_.drag;
    bd.angularDamping = def_.angularDrag;
    bd.gravityScale = def_.gravityScale;
    bd.fixedRotation = def_.freezeRotation;
    bd.enabled = IsActiveAndEnabled();
    // No collider has joined yet: the runtime moves it until one needs Box2D.
    runtime_ = PhysicsWorld::RuntimeBodiesOn();
    world.AfreshIfEmpty();
    body_ = (runtime_ ? world.runtimeWorld() : world.world()).CreateBody(&bd);
    center_ = ToVec2(body_->GetWorldCenter());
    bodyEnabled_ = bd.enabled;
    world.Add(*this);
    transform().SetObserver(this);
    held_ = p;
    CachePose();
    ApplyMass();
    // Colliders that came before this body joined a parent's body or made their own.
    for (Collider* c : object().GetComponentsInChildren<Collider>())
        if (c->inWorld() && c->attachedBody() != this &&
            c->object().GetComponentInParent<PhysicsBody>() == this) {
            c->Detach();
            c->Attach();
        }
    return body_;
}

void PhysicsBody::Release(bool reattach) {
    if (!body_)
        return;
    transform().SetObserver(nullptr);
    PhysicsWorld& world = PhysicsWorld::Current();
    std::vector<Ref<Collider>> colliders = std::move(colliders_);
    colliders_.clear();
    for (auto& r : colliders)
        if (Collider* c = r.get())
            c->BodyGone();
    world.Remove(*this);
    body_->GetWorld()->DestroyBody(body_);
    body_ = nullptr;
    if (!reattach)
        return;
    // Colliders that stay find the next body up, or a static one of their own.
    for (auto& r : colliders)
        if (Collider* c = r.get(); c && c->IsActiveAndEnabled())
            c->Attach();
}

void PhysicsBody::ApplyMass() {
    if (!body_ || def_.type != BodyType::Dynamic)
        return;
    // Box2D derives mass from the shapes' areas; keep their inertia, at the mass asked for.
    // The shapes are all the colliders' (those kept out of Box2D have no fixture), in
    // the order Box2D would hold their fixtures in.
    std::vector<const b2Shape*> shapes;
    shapes.reserve(colliders_.size());
    for (auto& r : colliders_)
        if (const Collider* c = r.get(); c && c->shape())
            shapes.push_back(c->shape());
    b2MassData md = PhysicsWorld::Current().mass().Of(shapes, body_->IsFixedRotation());
    if (md.mass > 0)
        md.I *= def_.mass / md.mass;
    md.mass = def_.mass;
    const b2Vec2 v = body_->GetLinearVelocity();
    body_->SetMassData(&md);
    CentreReset(v, body_->GetAngularVelocity());
    // As Box2D works out its own (which it keeps out of reach).
    invI_ = 0;
    if (md.I > 0 && !body_->IsFixedRotation())
        invI_ = 1.0f / (md.I - md.mass * b2Dot(md.center, md.center));
}

void PhysicsBody::CentreReset(b2Vec2 velocity, float angularVelocity) {
    if (!runtime_)
        return;
    // Box2D added w x (the centre's move) to the velocity, the move measured from its
    // own record of the centre: the pose's, not the centre the runtime integrated.
    const b2Vec2 c = body_->GetWorldCenter();
    if (body_->GetType() == b2_dynamicBody)
        body_->SetLinearVelocity(velocity + b2Cross(angularVelocity, c - ToB2(center_)));
    center_ = ToVec2(c);
}

b2Body& PhysicsBody::Box2DBody() {
    if (runtime_)
        Rehome(PhysicsWorld::Current().world());
    return *body_;
}

void PhysicsBody::MoveToRuntime() {
    if (runtime_ || body_->GetFixtureList() || !PhysicsWorld::RuntimeBodiesOn())
        return;
    Rehome(PhysicsWorld::Current().runtimeWorld());
}

void PhysicsBody::Rehome(b2World& world) {
    // A body without fixtures changes worlds: the same state in a new b2Body there.
    b2Body* old = body_;
    const b2Vec2 center = runtime_ ? ToB2(center_) : old->GetWorldCenter();
    const b2Vec2 v = old->GetLinearVelocity();
    b2BodyDef bd;
    bd.type = old->GetType();
    bd.position = old->GetPosition();
    bd.angle = old->GetAngle();
    bd.linearVelocity = v;
    bd.angularVelocity = old->GetAngularVelocity();
    bd.linearDamping = old->GetLinearDamping();
    bd.angularDamping = old->GetAngularDamping();
    bd.gravityScale = old->GetGravityScale();
    bd.fixedRotation = old->IsFixedRotation();
    bd.enabled = old->IsEnabled();
    body_ = world.CreateBody(&bd);
    runtime_ = &world != &PhysicsWorld::Current().world();
    TriggerLayers& layers = PhysicsWorld::Current().layers();
    for (auto& r : colliders_)
        if (Collider* c = r.get(); c && c->box2dBody_ == old) {
            c->box2dBody_ = body_;
            if (c->inTree() && layers.Holds(*c))
                layers.entry(*c).body = body_;
        }
    ApplyMass();
    // The mass is what it was: the velocity and centre stay as they were (into Box2D, the
    // centre becomes the pose's, which Box2D's record cannot be told otherwise).
    body_->SetLinearVelocity(v);
    center_ = ToVec2(center);
    if (!runtime_ && body_->GetType() == b2_dynamicBody) {
        body_->ApplyForceToCenter(ToB2(force_), true);
        body_->ApplyTorque(torque_, true);
    }
    old->GetWorld()->DestroyBody(old);
}

void PhysicsBody::Integrate(float h, b2Vec2 gravity) {
    // What b2Island::Solve does to a body alone in its island, in the same order of
    // operations, so the result is Box2D's to the bit.
    b2Body& b = *body_;
    b2Vec2 c = ToB2(center_);
    const float a0 = b.GetAngle();
    float a = a0;
    b2Vec2 v = b.GetLinearVelocity();
    float w = b.GetAngularVelocity();
    if (b.GetType() == b2_dynamicBody) {
        const float invMass = 1.0f / b.GetMass();
        v += h * invMass * (b.GetGravityScale() * b.GetMass() * gravity + ToB2(force_));
        w += h * invI_ * torque_;
        v *= 1.0f / (1.0f + h * b.GetLinearDamping());
        w *= 1.0f / (1.0f + h * b.GetAngularDamping());
    }
    const b2Vec2 translation = h * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared)
        v *= b2_maxTranslation / translation.Length();
    const float rotation = h * w;
    if (rotation * rotation > b2_maxRotationSquared)
        w *= b2_maxRotation / b2Abs(rotation);
    const b2Vec2 c0 = c;
    c += h * v;
    a += h * w;
    b.SetLinearVelocity(v);
    b.SetAngularVelocity(w);
    center_ = ToVec2(c);
    if (Bits(c.x) == Bits(c0.x) && Bits(c.y) == Bits(c0.y) && Bits(a) == Bits(a0))
        return; // Box2D would work out the same pose again
    // The pose follows from the centre with Box2D's own rotation of the new angle.
    if (a != a0)
        b.SetTransform(c, a);
    b.SetTransform(c - b2Mul(b.GetTransform().q, b.GetLocalCenter()), a);
}

void PhysicsBody::ReadTransform(Vec2& position, float& degrees) const {
    // Every moving body comes through here on every step: a root needs no matrix.
    const SceneObject& o = object();
    const Transform& t = o.transform();
    if (o.parent()) {
        position = t.position().xy();
        degrees = t.rotation();
    } else {
        position = t.localPosition().xy();
        degrees = t.localRotation();
    }
}

// Call it once transform and body agree. A pose cached earlier would make the next PushTransform
// take the difference for a move from code.
void PhysicsBody::CachePose() {
    ReadTransform(transformPosition_, transformRotation_);
    bodyPosition_ = ToVec2(body_->GetPosition());
    bodyAngle_ = body_->GetAngle();
}

void PhysicsBody::PushTransform() {
    Vec2 p;
    float r;
    ReadTransform(p, r);
    // Exact comparison is right here, since an untouched transform reads back the very values that
    // were cached.
    if (p == transformPosition_ && r == transformRotation_)
        return;
    // A move without a turn keeps the body's own angle, avoiding a rounding trip through degrees.
    float angle = r == transformRotation_ ? body_->GetAngle() : r * kDegToRad;
    SetPose(ToB2(p), angle);
    held_ = p;
    CachePose();
}

void PhysicsBody::TransformMovedFromCode() {
    if (!body_ || PhysicsWorld::Current().world().IsLocked())
        return;
    PushTransform();
    // A new scale shows in the shapes at once, so a query right after sees it.
    for (auto& r : colliders_)
        if (Collider* c = r.get())
            c->Sync();
}

void PhysicsBody::BeforeStep(float dt) {
    if (!runtime_ && !body_->GetFixtureList())
        MoveToRuntime(); // its last fixture went
    if (def_.type == BodyType::Static || !bodyEnabled_)
        return;
    PushTransform();       // catches moves the observer cannot see, such as a moved parent
    if (object().parent()) // so may a parent's new scale
        for (auto& r : colliders_)
            if (Collider* c = r.get(); c && !c->polled_)
                c->Sync();
    if (moveTarget_ || moveRotation_) {
        velocityBeforeMove_ = ToVec2(body_->GetLinearVelocity());
        angularVelocityBeforeMove_ = body_->GetAngularVelocity();
        if (moveTarget_) {
            Vec2 delta = *moveTarget_ - ToVec2(body_->GetPosition());
            if (delta.Length() < b2_maxTranslation * 0.99f) {
                body_->SetLinearVelocity(ToB2(delta / dt));
            } else {
                // Box2D caps a step's travel: a move that far is a jump.
                SetPose(ToB2(*moveTarget_), body_->GetAngle());
                held_ = *moveTarget_;
            }
        }
        if (moveRotation_)
            body_->SetAngularVelocity((*moveRotation_ * kDegToRad - body_->GetAngle()) / dt);
        moveTarget_.reset();
        moveRotation_.reset();
        moving_ = true;
    }
    if (def_.freezeX || def_.freezeY) {
        b2Vec2 v = body_->GetLinearVelocity();
        if (def_.freezeX)
            v.x = 0;
        if (def_.freezeY)
            v.y = 0;
        body_->SetLinearVelocity(v);
    }
}

void PhysicsBody::AfterStep(float dt, b2Vec2 gravity) {
    if (runtime_ && bodyEnabled_ && body_->GetType() != b2_staticBody)
        Integrate(dt, gravity);
    force_ = {}; // Box2D clears every body's after a step
    torque_ = 0;
    if (def_.type == BodyType::Static || !bodyEnabled_)
        return;
    if (moving_) {
        moving_ = false;
        body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
        body_->SetAngularVelocity(angularVelocityBeforeMove_);
    }
    b2Vec2 p = body_->GetPosition();
    float angle = body_->GetAngle();
    if (def_.freezeX || def_.freezeY) {
        b2Vec2 held = p;
        b2Vec2 v = body_->GetLinearVelocity();
        if (def_.freezeX) {
            held.x = held_.x;
            v.x = 0;
        }
        if (def_.freezeY) {
            held.y = held_.y;
            v.y = 0;
        }
        if (held.x != p.x || held.y != p.y) {
            SetPose(held, angle);
            p = held;
        }
        body_->SetLinearVelocity(v);
    }
    if (p.x == bodyPosition_.x && p.y == bodyPosition_.y && angle == bodyAngle_)
        return;
    // An unchanged angle keeps the transform's own degrees, so they do not drift.
    float degrees = angle == bodyAngle_ ? transformRotation_ : angle * kRadToDeg;
    object().transform().SetWorldPoseFromPhysics(ToVec2(p), degrees);
    if (object().parent()) {
        CachePose(); // read back what the parent's frame made of it
    } else {
        transformPosition_ = bodyPosition_ = ToVec2(p);
        transformRotation_ = degrees;
        bodyAngle_ = angle;
    }
}

void PhysicsBody::SetPose(b2Vec2 position, float angle) {
    body_->SetTransform(position, angle);
    center_ = ToVec2(body_->GetWorldCenter());
    for (auto& r : colliders_)
        if (Collider* c = r.get())
            c->BodyMoved();
}

void PhysicsBody::AttachCollider(Collider& collider) {
    colliders_.emplace_back(collider);
    // ApplyMass skips a collider whose shape() is null, so the shape must be in place before this
    // call to count.
    ApplyMass();
}

void PhysicsBody::DetachCollider(Collider& collider) {
    Ref<Collider> ref(collider);
    // std::erase keeps the order of the rest, which ApplyMass relies on.
    std::erase(colliders_, ref);
    ApplyMass();
}

void PhysicsBody::SetType(BodyType type) {
    def_.type = type;
    if (!body_ || body_->GetType() == ToBodyType(type))
        return;
    const b2Vec2 v = body_->GetLinearVelocity();
    const float w = body_->GetAngularVelocity();
    body_->SetType(ToBodyType(type)); // Box2D ends the fixtures' contacts; the colliders end the rest
    CentreReset(v, w);
    force_ = {};
    torque_ = 0;
    for (auto& r : colliders_)
        if (Collider* c = r.get())
            c->BodyRetyped();
    ApplyMass();
}

// def_.velocity holds what code last set, not what the simulation made of it, so it answers only
// while there is no body.
Vec2 PhysicsBody::velocity() const { return body_ ? ToVec2(body_->GetLinearVelocity()) : def_.velocity; }

void PhysicsBody::SetVelocity(Vec2 velocity) {
    def_.velocity = velocity;
    if (body_)
        body_->SetLinearVelocity(ToB2(velocity));
}

float PhysicsBody::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : def_.angularVelocity;
}

void PhysicsBody::SetAngularVelocity(float degreesPerSecond) {
    def_.angularVelocity = degreesPerSecond;
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 PhysicsBody::position() const {
    return body_ ? ToVec2(body_->GetPosition()) : transform().position().xy();
}

void PhysicsBody::SetPosition(Vec2 position) {
    if (!body_) {
        transform().SetPosition(position);
        return;
    }
    SetPose(ToB2(position), body_->GetAngle());
    held_ = position;
    // Passing the transform's own rotation keeps its degrees exact. CachePose comes last, so the
    // next PushTransform finds nothing to push.
    transform().SetWorldPoseFromPhysics(position, transform().rotation());
    CachePose();
}

float PhysicsBody::rotation() const {
    if (!body_)
        return transform().rotation();
    // While the body has not turned since the last sync, the transform's degrees are returned: a
    // rotation set to 30 reads as 30, not as a rounded conversion from radians.
    return body_->GetAngle() == bodyAngle_ ? transformRotation_ : body_->GetAngle() * kRadToDeg;
}

void PhysicsBody::SetRotation(float degrees) {
    if (!body_) {
        transform().SetRotation(degrees);
        return;
    }
    SetPose(body_->GetPosition(), degrees * kDegToRad);
    transform().SetWorldPoseFromPhysics(ToVec2(body_->GetPosition()), degrees);
    CachePose();
}

void PhysicsBody::MovePosition(Vec2 target) {
    // BeforeStep skips static bodies and would never use the target, so they move at once. For the
    // others a second call before the step replaces the first.
    if (!body_ || def_.type == BodyType::Static) {
        SetPosition(target);
        return;
    }
    moveTarget_ = target;
}

void PhysicsBody::MoveRotation(float degrees) {
    if (!body_ || def_.type == BodyType::Static) {
        SetRotation(degrees);
        return;
    }
    moveRotation_ = degrees;
}

void PhysicsBody::SetMass(float mass) {
    // Written as a negation so that NaN is refused as well as zero and negative values.
    if (!(mass > 0)) {
        Log::Warning("PhysicsBody: {0}: mass must be positive; {1} ignored", name(), mass);
        return;
    }
    def_.mass = mass;
    ApplyMass();
}

void PhysicsBody::SetDrag(float drag) {
    def_.drag = drag;
    if (body_)
        body_->SetLinearDamping(drag);
}

void PhysicsBody::SetAngularDrag(float drag) {
    def_.angularDrag = drag;
    if (body_)
        body_->SetAngularDamping(drag);
}

void PhysicsBody::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    if (body_)
        body_->SetGravityScale(scale);
}

void PhysicsBody::SetFreezeRotation(bool freeze) {
    def_.freezeRotation = freeze;
    if (!body_)
        return;
    if (body_->IsFixedRotation() != freeze) {
        const b2Vec2 v = body_->GetLinearVelocity();
        body_->SetFixedRotation(freeze); // stops its turning, then weighs it anew
        CentreReset(v, 0);
    }
    ApplyMass();
}

void PhysicsBody::SetFreezeX(bool freeze) {
    // The coordinate is taken only when the freeze goes from off to on; freezing again keeps the
    // one already held.
    if (freeze && !def_.freezeX)
        held_.x = position().x;
    def_.freezeX = freeze;
}

void PhysicsBody::SetFreezeY(bool freeze) {
    // As for x, position() gives the body's place, or the transform's before there is a body.
    if (freeze && !def_.freezeY)
        held_.y = position().y;
    def_.freezeY = freeze;
}

void PhysicsBody::AddForce(Vec2 force, ForceMode mode) {
    if (!body_)
        return;
    if (mode == ForceMode::Impulse) {
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
        return;
    }
    body_->ApplyForceToCenter(ToB2(force), true);
    if (body_->GetType() == b2_dynamicBody)
        force_ += force;
}

void PhysicsBody::AddTorque(float torque, ForceMode mode) {
    if (!body_)
        return;
    if (mode == ForceMode::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
        return;
    }
    body_->ApplyTorque(torque, true);
    if (body_->GetType() == b2_dynamicBody)
        torque_ += torque;
}

} // namespace rt
