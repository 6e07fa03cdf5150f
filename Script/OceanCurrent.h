#pragma once
// An area of water that pushes the fish inside it along one direction; a fish that
// leaves swims at its own velocity again. Disabled, it pushes nothing (the stutter
// switches currents off while the scene is frozen).
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Script/Shared/WaterCurrent.h"

#include <tuple>
#include <vector>

namespace rt {
class Collider;
}

namespace game {

class Fish;
class PlayerController;

class OceanCurrent final : public WaterCurrent {
public:
    using IndexedBases = std::tuple<WaterCurrent>;
    rt::Vec2 direction{1, 0};
    float currentStrength = 2;
    bool showDirection = true;

    void SetDirection(rt::Vec2 newDirection);
    void SetStrength(float strength) { currentStrength = strength; }
    rt::Vec2 GetDirection() const { return direction; }
    float GetStrength() const { return currentStrength; }
    std::size_t fishInside() const { return fishInCurrent.size(); }
    // The player's path that nothing in the game uses.
    void ApplyCurrentEffect();

protected:
    void OnStart() override;
    void PhysicsStep() override;
    void TriggerBegin(rt::Collider& other) override;
    void TriggerEnd(rt::Collider& other) override;

private:
    static rt::Vec2 Unit(rt::Vec2 v);

    rt::Ref<rt::Collider> currentCollider;
    rt::Ref<PlayerController> playerInCurrent;
    std::vector<rt::Ref<Fish>> fishInCurrent;
};

} // namespace game
