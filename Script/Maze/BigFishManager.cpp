/*
 * Runs an encounter in three stages: waiting for the score, holding the player at one height while
 * the big fish is there, and letting go once it is gone. EveryFrame moves between the stages, with
 * hasSpawned and isPlayerLocked as the shared state, and PhysicsStep enforces the height in
 * between. The player's earlier movement bounds are saved when the hold begins and put back when
 * it ends.
 */
#include "Script/Maze/BigFishManager.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Script/Player/PlayerController.h"
#include "Script/Shared/Scoreboard.h"

#include <cmath>

namespace game {

void BigFishManager::OnStart() {
    playerController = rt::FindFirst<PlayerController>();
    if (auto* p = playerController.get())
        playerRb = p->GetComponent<rt::PhysicsBody>();
}

void BigFishManager::EveryFrame() {
    if (hasSpawned) {
        LetGoOnceTheBigFishIsGone();
        return;
    }
    Scoreboard* score = Scoreboard::Instance();
    if (score && score->currentScore >= triggerScore)
        SpawnBigFish();
}

void BigFishManager::SpawnBigFish() {
    // Without a template the manager keeps waiting, quietly.
    if (hasSpawned || !bigFishPrefab)
        return;
    hasSpawned = true;
    LockPlayer();
    PlayerController* p = playerController.get();
    // With the player at x 5 and a spawnX of 20, the fish appears at x 25, at the player's height.
    // Without a player the offset counts from the origin.
    const rt::Vec3 player = p ? p->transform().position() : rt::Vec3{};
    const rt::Vec3 at{player.x + spawnX, player.y, 0};
    spawnedFish = rt::Instantiate(*bigFishPrefab, at, 0);
    rt::Log::Info("玩家位置: {0}，大鱼已生成在位置: {1}", player, at);
}

void BigFishManager::LockPlayer() {
    PlayerController* p = playerController.get();
    if (!p)
        return;
    // Saved only when no hold is in force: a second call would otherwise save the hold's own
    // bounds as the ones to put back.
    if (!isPlayerLocked)
        boundsBeforeHold = {p->useMovementBounds, p->minX, p->maxX, p->minY, p->maxY};
    isPlayerLocked = true;
    lockedYPosition = p->transform().position().y;
    // The bounds leave a band of 0.1 either way; PhysicsStep then holds the exact height within
    // it.
    if (lockPlayerY)
        p->SetMovementBounds(true, -kLockedHalfWidth, kLockedHalfWidth, lockedYPosition - 0.1f,
                             lockedYPosition + 0.1f);
    rt::Log::Info("玩家Y轴已锁定到位置: {0}，X轴仍可移动", lockedYPosition);
}

// Sets the height on both the transform and the body, and stops vertical speed, so neither can
// carry the player off the line. The x position and x speed are kept, which leaves the player free
// to flee sideways. Does nothing when lockPlayerY is off, even during a hold.
void BigFishManager::PhysicsStep() {
    PlayerController* p = playerController.get();
    if (!isPlayerLocked || !p || !lockPlayerY)
        return;
    rt::Transform& t = p->transform();
    rt::Vec3 at = t.position();
    t.SetPosition(rt::Vec3{at.x, lockedYPosition, at.z});
    if (auto* body = playerRb.get()) {
        body->SetPosition({body->position().x, lockedYPosition});
        body->SetVelocity({body->velocity().x, 0});
        body->SetFreezeY(true);
        body->SetFreezeRotation(true);
    }
    const float y = t.position().y;
    if (std::abs(y - lockedYPosition) > 0.001f) {
        t.SetPosition(rt::Vec3{t.position().x, lockedYPosition, t.position().z});
        rt::Log::Info("持续锁定：强制修正Y轴位置从 {0} 到 {1}", y, lockedYPosition);
    }
}

void BigFishManager::RestorePlayerControl() {
    PlayerController* p = playerController.get();
    if (!p)
        return;
    isPlayerLocked = false;
    // Switches the bounds off altogether, so saved bounds must be put back after this call, as
    // LetGoOnceTheBigFishIsGone does.
    p->SetMovementBounds(false, 0, 0, 0, 0);
    if (auto* body = playerRb.get()) {
        body->SetFreezeY(false);
        // Rotation stays frozen; only the vertical freeze belongs to the hold.
        body->SetFreezeRotation(true);
        rt::Log::Info("物理约束已恢复：允许Y轴移动");
    }
    rt::Log::Info("玩家控制已恢复，Y轴锁定已解除，X轴移动已恢复");
}

void BigFishManager::LetGoOnceTheBigFishIsGone() {
    if (!isPlayerLocked)
        return;
    rt::SceneObject* fish = spawnedFish.get();
    // At its default of minus infinity, bigFishLeaveX is never passed, and the hold ends only when
    // something else removes the fish.
    if (fish && !fish->IsDestroying() && fish->transform().position().x < bigFishLeaveX) {
        rt::Destroy(*fish);
        // Counts the fish as gone at once, so the player is released in this same frame.
        fish = nullptr;
    }
    if (fish && !fish->IsDestroying())
        return;
    rt::Log::Info("大鱼已离开，玩家恢复自由");
    RestorePlayerControl();
    const Bounds& b = boundsBeforeHold;
    if (PlayerController* p = playerController.get(); p && b.enabled)
        p->SetMovementBounds(true, b.minX, b.maxX, b.minY, b.maxY);
}

void BigFishManager::ResetManager() {
    // Makes EveryFrame test the score again, so a score still at triggerScore or above starts a
    // new encounter.
    hasSpawned = false;
    RestorePlayerControl();
    rt::Log::Info("大鱼管理器已重置");
}

} // namespace game
