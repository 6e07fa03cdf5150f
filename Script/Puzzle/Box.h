#pragma once
// A pushable piece of the puzzle. The player's fish pushes it with an impulse when
// they meet and a gentle force while they touch; it may be kept inside a rectangle.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Physics/PhysicsBody.h"

#include <array>

namespace rt {
class SpriteRenderer;
}

namespace game {

class PlayerController;

class Box final : public rt::Component {
public:
    float mass = 1;
    float friction = 0.6f;
    float bounciness = 0.1f;
    bool canBePushed = true;
    float pushResistance = 1;
    bool useMovementBounds = false;
    float minX = -10, maxX = 10, minY = -10, maxY = 10;

    void SetMovementBounds(bool enabled, float minX, float maxX, float minY, float maxY);
    void SetMovementBounds(bool enabled, rt::Vec2 min, rt::Vec2 max);
    // minX, maxX, minY, maxY.
    std::array<float, 4> GetMovementBounds() const { return {minX, maxX, minY, maxY}; }
    bool IsPositionInBounds(rt::Vec2 position) const;
    rt::Vec2 ClampPositionToBounds(rt::Vec2 position) const;

    void SetCanBePushed(bool canPush);
    void SetMass(float newMass);
    void SetPushResistance(float resistance) { pushResistance = resistance; }
    rt::Vec2 GetVelocity() const;
    void StopMovement();
    void ApplyForce(rt::Vec2 force, rt::ForceMode mode);
    void ApplyImpulse(rt::Vec2 impulse) { ApplyForce(impulse, rt::ForceMode::Impulse); }
    float CalculatePushForce(const PlayerController& player, rt::Vec2 direction) const;

protected:
    void OnStart() override;
    void EveryFrame() override;
    void ContactBegin(const rt::Collision& contact) override;
    void ContactStay(const rt::Collision& contact) override;

private:
    rt::Ref<rt::PhysicsBody> rb;
    rt::Ref<rt::SpriteRenderer> spriteRenderer;
};

} // namespace game
