/*
 * Drives a fish by setting its body's velocity only when something changes, not on each frame.
 * That velocity is normally the fish's own swimming velocity plus an outside force, and the
 * setters for direction, force and boost recompute it and push it through PushVelocity. Until
 * OnStart has found or added the body, those setters can only store their values. A boost asked
 * for that early is held back and applied at the end of OnStart.
 */
#include "Script/Fish/Fish.h"

#include "Runtime/Animation/AnimationController.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Render/SpriteRenderer.h"

namespace game {

void Fish::OnStart() {
    rt::PhysicsBody* body = GetComponent<rt::PhysicsBody>();
    if (!body)
        body = &object().AddComponent<rt::PhysicsBody>();
    body->SetGravityScale(0);
    rb = body;
    if (!fishAnimator)
        fishAnimator = GetComponent<rt::AnimationController>();
    ApplySize();
    // Zero means the base speed is not recorded yet. A boost before start-up has already recorded
    // it and scaled moveSpeed: with speed 3 and boost 2, moveSpeed is 6 but the base stays 3.
    // Copying moveSpeed regardless would make the boosted 6 the base, and the pending boost would
    // then give 12.
    if (originalMoveSpeed == 0)
        originalMoveSpeed = moveSpeed;
    originalVelocity = Direction() * originalMoveSpeed;
    body->SetVelocity(originalVelocity);
    // Has to come after rb is set, or ApplySpeedBoost would only mark the boost as pending again.
    if (hasPendingSpeedBoost) {
        hasPendingSpeedBoost = false;
        ApplySpeedBoost(pendingSpeedBoostMultiplier);
    }
    started = true;
}

void Fish::EveryFrame() {
    float x = transform().position().x;
    // Only a fish strictly past the edge is removed; one at exactly 35 stays.
    if (x > kFieldHalfWidth || x < -kFieldHalfWidth)
        rt::Destroy(object());
}

void Fish::ApplySize() {
    rt::Vec3 s = transform().localScale();
    transform().SetLocalScale({size, size, s.z});
}

int Fish::GetEatScore() const {
    rt::Log::Info("Fish.GetEatScore() called, score = {0}", score);
    return score;
}

void Fish::PushVelocity(rt::Vec2 velocity) {
    if (rt::PhysicsBody* body = rb.get())
        body->SetVelocity(velocity);
}

void Fish::SetDirection(bool right) {
    moveRight = right;
    if (rb) {
        originalVelocity = Direction() * moveSpeed;
        PushVelocity(originalVelocity + currentForce);
    }
    // The unflipped picture serves for swimming left, so heading right flips it, and the ring with
    // it.
    if (auto* sr = GetComponent<rt::SpriteRenderer>())
        sr->flipX = moveRight;
    if (rt::SpriteRenderer* r = ring.get())
        r->flipX = moveRight;
}

void Fish::SetAnimationSpeed(float speed) {
    if (auto* a = fishAnimator.get())
        a->SetSpeed(speed);
}

void Fish::SetAnimationTrigger(const std::string& triggerName) {
    if (auto* a = fishAnimator.get())
        a->SetTrigger(triggerName);
}

void Fish::SetAnimationBool(const std::string& boolName, bool value) {
    if (auto* a = fishAnimator.get())
        a->SetBool(boolName, value);
}

void Fish::SetAnimationFloat(const std::string& floatName, float value) {
    if (auto* a = fishAnimator.get())
        a->SetFloat(floatName, value);
}

void Fish::SetCurrentForce(rt::Vec2 force) {
    currentForce = force;
    if (rb)
        PushVelocity(originalVelocity + currentForce);
}

void Fish::ClearCurrentForce() {
    currentForce = {};
    if (rb)
        PushVelocity(originalVelocity);
}

void Fish::ApplySpeedBoost(float multiplier) {
    if (originalMoveSpeed == 0)
        originalMoveSpeed = moveSpeed;
    speedBoostMultiplier = multiplier;
    // Multiplies the recorded base, not the current speed, so a new boost replaces the last one:
    // base 3 with 2 and then 1.5 gives 4.5, not 9.
    moveSpeed = originalMoveSpeed * multiplier;
    originalVelocity = Direction() * moveSpeed;
    if (rb) {
        PushVelocity(originalVelocity + currentForce);
    } else {
        // Not started yet: start-up applies it once the body exists.
        hasPendingSpeedBoost = true;
        pendingSpeedBoostMultiplier = multiplier;
    }
}

void Fish::RestoreOriginalSpeed() {
    if (originalMoveSpeed == 0)
        originalMoveSpeed = moveSpeed;
    speedBoostMultiplier = 1;
    moveSpeed = originalMoveSpeed;
    originalVelocity = Direction() * moveSpeed;
    if (rb)
        PushVelocity(originalVelocity + currentForce);
}

} // namespace game
