#pragma once
// The big fish's set piece: once the score reaches triggerScore it spawns one big
// fish to the player's right and pins the player to its height, so the player can
// only flee left or right until the big fish swallows it.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/ResourceStore.h"
#include "Script/Shared/PlayerLock.h"

#include <tuple>

namespace rt {
class PhysicsBody;
}

namespace game {

class PlayerController;

class BigFishManager final : public PlayerLock {
public:
    using IndexedBases = std::tuple<PlayerLock>; // isPlayerLocked is its
    // The horizontal bounds while the player is pinned; the level keeps the player
    // inside its own field with walls of its own.
    static constexpr float kLockedHalfWidth = 1000;

    rt::TemplateRef bigFishPrefab;
    int triggerScore = 100;
    float spawnX = 20;
    bool lockPlayerY = true;
    bool hasSpawned = false;

    void SpawnBigFish();
    void LockPlayer();
    void RestorePlayerControl();
    void ResetManager();
    bool IsPlayerLocked() const { return isPlayerLocked; }
    float lockedY() const { return lockedYPosition; }

protected:
    void OnStart() override;
    void EveryFrame() override;
    void PhysicsStep() override;

private:
    rt::Ref<PlayerController> playerController;
    rt::Ref<rt::PhysicsBody> playerRb;
    float lockedYPosition = 0;
};

} // namespace game
