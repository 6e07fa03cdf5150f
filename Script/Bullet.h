#pragma once
// A bullet flies straight at constant speed and is gone after its lifetime or on
// touching a fish.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Script/Shared/Projectile.h"

#include <tuple>

namespace rt {
class PhysicsBody;
}

namespace game {

class Bullet final : public Projectile {
public:
    using IndexedBases = std::tuple<Projectile>;
    float speed = 10;
    float lifetime = 3;
    int damage = 1;

    void SetDirection(rt::Vec2 dir) override;
    void SetDirection(float angleDegrees);
    rt::Vec2 direction() const { return direction_; }

protected:
    void OnStart() override;
    void EveryFrame() override;
    void TriggerBegin(rt::Collider& other) override;
    void ContactBegin(const rt::Collision& contact) override;

private:
    rt::Vec2 direction_;
    float timer = 0;
};

} // namespace game
