#pragma once
// A rigid body simulated by the physics world. Colliders on its object and on its
// children (down to the next body) give it its shapes. Moving the object's
// transform from code moves the body at once; each physics step writes the
// simulated pose back to the transform. A body none of whose shapes is in Box2D
// (triggers kept in trigger trees) touches nothing Box2D solves: the runtime moves it
// itself, step for step as Box2D would (see PhysicsWorld::SetRuntimeBodies).
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Transform.h"

#include <cstddef>
#include <optional>
#include <vector>

class b2Body;
class b2World;
struct b2Vec2;

namespace rt {

class Collider;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode { Force, Impulse };

struct PhysicsBodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 velocity{};
    float angularVelocity = 0; // degrees per second
    float mass = 1;
    float drag = 0; // linear damping
    float angularDrag = 0.05f;
    float gravityScale = 1;
    bool freezeRotation = false;
    bool freezeX = false;
    bool freezeY = false;
};

class PhysicsBody final : public Component, private TransformObserver {
public:
    PhysicsBody() = default;
    explicit PhysicsBody(const PhysicsBodyDef& def) : def_(def) {}
    ~PhysicsBody() override;

    BodyType type() const { return def_.type; }
    void SetType(BodyType type);

    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose; setting it moves body and transform at once.
    Vec2 position() const;
    void SetPosition(Vec2 position);
    float rotation() const; // degrees
    void SetRotation(float degrees);

    // Moves there during the next physics step, pushing what is in the way
    // (meant for kinematic bodies); the velocity is restored after that step.
    void MovePosition(Vec2 target);
    void MoveRotation(float degrees);

    float mass() const { return def_.mass; }
    void SetMass(float mass);
    float drag() const { return def_.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return def_.angularDrag; }
    void SetAngularDrag(float drag);
    float gravityScale() const { return def_.gravityScale; }
    void SetGravityScale(float scale);

    bool freezeRotation() const { return def_.freezeRotation; }
    void SetFreezeRotation(bool freeze);
    // A frozen axis keeps its coordinate and has no velocity along it; setting the
    // position from code moves the held coordinate.
    bool freezeX() const { return def_.freezeX; }
    void SetFreezeX(bool freeze);
    bool freezeY() const { return def_.freezeY; }
    void SetFreezeY(bool freeze);

    void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
    void AddImpulse(Vec2 impulse) { AddForce(impulse, ForceMode::Impulse); }
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void TransformMovedFromCode() override;
    b2Body* EnsureBody();
    // Its body in the world Box2D steps, moved there first if the runtime moved it.
    b2Body& Box2DBody();
    void MoveToRuntime();
    void Rehome(b2World& world);
    void Integrate(float dt, b2Vec2 gravity);
    // After Box2D put the centre where the pose says, as it does when mass or type change.
    void CentreReset(b2Vec2 velocity, float angularVelocity);
    void Release(bool reattach);
    void ApplyMass();
    void PushTransform();
    void SetPose(b2Vec2 position, float angle); // and the colliders kept out of Box2D follow
    void ReadTransform(Vec2& position, float& degrees) const;
    void CachePose();
    void BeforeStep(float dt);
    void AfterStep(float dt, b2Vec2 gravity);
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);

    // Read and written by every step, so kept together.
    b2Body* body_ = nullptr; // owned: created and destroyed by this component
    bool bodyEnabled_ = false;
    bool moving_ = false;
    bool runtime_ = false; // moved by the runtime; its b2Body lives in a world Box2D never steps
    // Beside what the b2Body keeps, what Box2D would keep and the runtime cannot read
    // back from it: the centre of mass as integrated (the body's pose is worked out
    // from it), the forces of this step, the inverse inertia.
    Vec2 center_;
    Vec2 force_;
    float torque_ = 0;
    float invI_ = 0;
    // The pose both sides agreed on after the last sync, to spot moves from code.
    Vec2 transformPosition_;
    float transformRotation_ = 0;
    Vec2 bodyPosition_;
    float bodyAngle_ = 0;
    PhysicsBodyDef def_;
    Vec2 held_; // coordinates kept by frozen axes
    std::optional<Vec2> moveTarget_;
    std::optional<float> moveRotation_;
    Vec2 velocityBeforeMove_;
    float angularVelocityBeforeMove_ = 0;
    std::size_t worldIndex_ = 0;
    std::vector<Ref<Collider>> colliders_;
};

} // namespace rt
