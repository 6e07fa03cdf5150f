#pragma once
// The big fish's set piece: once the score reaches triggerScore it spawns one big
// fish to the player's right and pins the player to its height, so the player can
// only flee left or right until the big fish swallows it.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/ResourceStore.h"
#include "Script/Shared/PlayerLock.h"

#include <tuple>

#include <limits>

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
    // Once past this x (swimming left) the big fish has left the level and is removed.
    // The hold never outlasts the big fish: when it is gone, for whatever reason, the
    // player is let go with the bounds it had before.
    float bigFishLeaveX = -std::numeric_limits<float>::infinity();

    void SpawnBigFish();
    void LockPlayer();
    void RestorePlayerControl();
    void ResetManager();
    bool IsPlayerLocked() const { return isPlayerLocked; }
    float lockedY() const { return lockedYPosition; }
    rt::SceneObject* bigFish() const { return spawnedFish.get(); }

protected:
    void OnStart() override;
    void EveryFrame() override;
    void PhysicsStep() override;

private:
    struct Bounds {
        bool enabled = false;
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    void LetGoOnceTheBigFishIsGone();

    rt::Ref<PlayerController> playerController;
    rt::Ref<rt::SceneObject> spawnedFish;
    Bounds boundsBeforeHold;
    rt::Ref<rt::PhysicsBody> playerRb;
    float lockedYPosition = 0;
};

} // namespace game
