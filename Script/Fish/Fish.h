#pragma once
// A fish that swims straight across the level, left or right, until it is eaten
// or leaves the playing field.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

#include <string>

namespace rt {
class PhysicsBody;
class AnimationController;
class SpriteRenderer;
} // namespace rt

namespace game {

class Fish final : public rt::Component {
public:
    // Template-configured.
    int level = 1;
    float moveSpeed = 3;
    float size = 0.5f;
    bool moveRight = true;
    int score = 10;
    rt::Ref<rt::AnimationController> fishAnimator;
    // The size cue's ring on this fish, once it wears one: it turns with the fish.
    rt::Ref<rt::SpriteRenderer> ring;

    static constexpr float kFieldHalfWidth = 35;

    void ApplySize();
    float GetSize() const { return size; }
    int GetLevel() const { return level < 1 ? 1 : level; }
    int GetScore() const { return score; }
    int GetBulletHitScore() const { return score; }
    int GetEatScore() const;
    void SetDirection(bool right);
    void SetAnimationSpeed(float speed);
    void SetAnimationTrigger(const std::string& triggerName);
    void SetAnimationBool(const std::string& boolName, bool value);
    void SetAnimationFloat(const std::string& floatName, float value);
    void SetCurrentForce(rt::Vec2 force);
    void ClearCurrentForce();
    rt::Vec2 GetCurrentForce() const { return currentForce; }
    void ApplySpeedBoost(float multiplier);
    void RestoreOriginalSpeed();
    float GetSpeedBoostMultiplier() const { return speedBoostMultiplier; }
    bool hasPendingBoost() const { return hasPendingSpeedBoost; }
    rt::Vec2 ownVelocity() const { return originalVelocity; }
    // False until its start-up has given it its swimming velocity.
    bool HasStarted() const { return started; }

protected:
    void OnStart() override;
    void EveryFrame() override;

private:
    rt::Vec2 Direction() const { return moveRight ? rt::Vec2{1, 0} : rt::Vec2{-1, 0}; }
    void PushVelocity(rt::Vec2 velocity);

    rt::Ref<rt::PhysicsBody> rb;
    rt::Vec2 currentForce;
    rt::Vec2 originalVelocity;
    float originalMoveSpeed = 0;
    float speedBoostMultiplier = 1;
    bool hasPendingSpeedBoost = false;
    float pendingSpeedBoostMultiplier = 1;
    bool started = false;
};

} // namespace game
