/*
 * Turns a direction into a velocity and lets the physics body carry the bullet. SetDirection works
 * before and after OnStart: without a body it only stores the direction, which OnStart then
 * applies. The timer or a fish ends the bullet, whether the fish is met as a trigger or as a solid
 * contact.
 */
#include "Script/Bullet.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Collision.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Script/Fish/Fish.h"

#include <cmath>

namespace game {

void Bullet::SetDirection(rt::Vec2 dir) {
    float length = dir.Length();
    // A vector of almost no length gives a zero direction, which avoids a division by zero and
    // leaves the bullet standing.
    direction_ = length > 0.00001f ? dir / length : rt::Vec2{};
    if (auto* body = GetComponent<rt::PhysicsBody>())
        body->SetVelocity(direction_ * speed);
}

void Bullet::SetDirection(float angleDegrees) {
    float r = angleDegrees * rt::kDegToRad;
    SetDirection(rt::Vec2{std::cos(r), std::sin(r)});
}

void Bullet::OnStart() {
    rt::PhysicsBody* body = GetComponent<rt::PhysicsBody>();
    if (!body)
        body = &object().AddComponent<rt::PhysicsBody>();
    body->SetGravityScale(0);
    body->SetVelocity(direction_ * speed);
    timer = 0;
}

void Bullet::EveryFrame() {
    timer += rt::Time::deltaTime();
    if (timer >= lifetime)
        rt::Destroy(object());
}

void Bullet::TriggerBegin(rt::Collider& other) {
    if (other.object().GetComponent<Fish>())
        rt::Destroy(object());
}

void Bullet::ContactBegin(const rt::Collision& contact) {
    if (rt::Collider* c = contact.otherCollider.get())
        if (c->object().GetComponent<Fish>())
            rt::Destroy(object());
}

} // namespace game
