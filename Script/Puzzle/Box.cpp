/*
 * A box the player can push around. OnStart makes sure there is a body and a collider and gives
 * them the configured mass, drag and surface. A player's first touch applies one impulse and a
 * lasting touch adds a weaker force, both sized by CalculatePushForce and both skipped while
 * pushing is off. EveryFrame then keeps the body inside the optional bounds.
 */
#include "Script/Puzzle/Box.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Collision.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

namespace game {

namespace {

std::string ColliderTypeName(const rt::Collider& c) {
    // Tells only boxes from the rest: any other collider is named a circle in the log.
    if (dynamic_cast<const rt::BoxCollider*>(&c))
        return "BoxCollider";
    return "CircleCollider";
}

} // namespace

void Box::OnStart() {
    auto* body = GetComponent<rt::PhysicsBody>();
    if (!body)
        body = &object().AddComponent<rt::PhysicsBody>();
    body->SetMass(mass);
    body->SetDrag(friction);
    body->SetAngularDrag(2 * friction);
    body->SetGravityScale(0);
    rb = body;
    spriteRenderer = GetComponent<rt::SpriteRenderer>();
    if (!GetComponent<rt::Collider>())
        object().AddComponent<rt::BoxCollider>();
    // One surface for every collider of the box (the "BoxMaterial").
    const rt::PhysicsMaterial material{friction, bounciness};
    // Collected after the fallback collider was added, so that one gets the surface too.
    auto colliders = object().GetComponents<rt::Collider>();
    for (rt::Collider* c : colliders)
        c->SetMaterial(material);

    if (!rb) {
        rt::Log::Error("箱子缺少物理刚体组件！");
        return;
    }
    if (colliders.empty()) {
        rt::Log::Error("箱子缺少碰撞器组件！");
        return;
    }
    // Triggers report overlaps but do not block, so a box made of them could not be pushed by
    // contact. It is only logged; the setting stays.
    for (rt::Collider* c : colliders)
        if (c->isTrigger())
            rt::Log::Warning("箱子碰撞器 " + ColliderTypeName(*c) +
                             " 被设置为触发器，这可能导致物理碰撞失效！");
    rt::Log::Info("箱子组件检查 - 物理刚体: {0}, 碰撞器数量: {1}", rb ? "✓" : "✗",
                  static_cast<int>(colliders.size()));
}

void Box::SetMovementBounds(bool enabled, float minX_, float maxX_, float minY_, float maxY_) {
    useMovementBounds = enabled;
    minX = minX_;
    maxX = maxX_;
    minY = minY_;
    maxY = maxY_;
    rt::Log::Info("箱子移动范围设置为: {0}, 范围: X({1}, {2}), Y({3}, {4})", enabled ? "启用" : "禁用", minX,
                  maxX, minY, maxY);
}

void Box::SetMovementBounds(bool enabled, rt::Vec2 min, rt::Vec2 max) {
    SetMovementBounds(enabled, min.x, max.x, min.y, max.y);
}

bool Box::IsPositionInBounds(rt::Vec2 p) const {
    // The edges count as inside. The rectangle is tested even while the bounds are switched off.
    return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
}

rt::Vec2 Box::ClampPositionToBounds(rt::Vec2 p) const {
    // std::clamp needs min <= max; a reversed rectangle keeps its lower edge.
    return {std::max(minX, std::min(p.x, maxX)), std::max(minY, std::min(p.y, maxY))};
}

void Box::SetCanBePushed(bool canPush) {
    canBePushed = canPush;
    rt::Log::Info(std::string("箱子推动状态: ") + (canPush ? "可推动" : "不可推动"));
}

void Box::SetMass(float newMass) {
    mass = newMass;
    // Before OnStart there is no body yet; the stored mass is then applied there.
    if (auto* body = rb.get())
        body->SetMass(mass);
}

rt::Vec2 Box::GetVelocity() const {
    auto* body = rb.get();
    return body ? body->velocity() : rt::Vec2{};
}

void Box::StopMovement() {
    if (auto* body = rb.get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
}

void Box::ApplyForce(rt::Vec2 force, rt::ForceMode mode) {
    if (auto* body = rb.get())
        body->AddForce(force, mode);
}

float Box::CalculatePushForce(const PlayerController& player, rt::Vec2) const {
    // Size counts only between 0.5 and 2, so growth beyond 2 adds no force, and the floor of 0.1
    // keeps a massless box from dividing by zero. Speed 5, size 1 and mass 2 give 2.5 times
    // pushResistance, so a larger pushResistance means a stronger push.
    return player.moveSpeed * pushResistance * std::clamp(player.size, 0.5f, 2.0f) / std::max(mass, 0.1f);
}

void Box::EveryFrame() {
    auto* body = rb.get();
    if (!useMovementBounds || !body)
        return;
    const rt::Vec2 p = body->position();
    const rt::Vec2 c = ClampPositionToBounds(p);
    // Corrections shorter than 0.00001 are ignored, so a box resting at its edge is not rewritten
    // every frame.
    if ((c - p).SqrLength() < 1e-10f)
        return;
    body->SetPosition(c);
    rt::Vec2 v = body->velocity();
    // Only the axis that was corrected loses its speed, so a box pressed against the right edge
    // can still slide up or down along it.
    if (c.x != p.x)
        v.x = 0;
    if (c.y != p.y)
        v.y = 0;
    body->SetVelocity(v);
}

void Box::ContactBegin(const rt::Collision& contact) {
    rt::SceneObject* other = contact.otherObject.get();
    if (!other)
        return;
    rt::Log::Info("箱子碰撞检测: " + other->name());
    auto* player = other->GetComponent<PlayerController>();
    if (!player) {
        rt::Log::Info("其他物体碰撞箱子: " + other->name());
        return;
    }
    if (!canBePushed) {
        rt::Log::Info("玩家碰撞箱子，但箱子不可推动");
        return;
    }
    rt::Log::Info("检测到玩家碰撞，开始推动计算");
    // The first contact point decides; the collision's own normal stands in when no points are
    // reported.
    const rt::Vec2 n = contact.contactCount > 0 ? contact.GetContact(0).normal : contact.normal;
    const rt::Vec2 direction = -n;
    const float force = CalculatePushForce(*player, direction);
    // Given once, at the start of the touch; ContactStay carries on from there.
    ApplyImpulse(direction * force);
    rt::Log::Info("箱子被推动！方向: {0}, 力度: {1}", direction, force);
}

void Box::ContactStay(const rt::Collision& contact) {
    rt::SceneObject* other = contact.otherObject.get();
    auto* player = other ? other->GetComponent<PlayerController>() : nullptr;
    if (!player || !canBePushed)
        return;
    rt::Vec3 d = transform().position() - player->transform().position();
    // The length includes z, so a depth difference shortens the 2D direction. Coinciding centres
    // give a zero direction and no force instead of a division by zero.
    float length = d.Length();
    rt::Vec2 dir = length > 0.00001f ? rt::Vec2{d.x / length, d.y / length} : rt::Vec2{};
    // A tenth of the first push, applied as a continuous force: where the impulse was 2.5, this is
    // at most 0.25.
    ApplyForce(dir * (0.1f * CalculatePushForce(*player, dir)), rt::ForceMode::Force);
}

} // namespace game
