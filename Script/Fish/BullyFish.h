#pragma once
// The bully fish of the bully-fish event: it hunts fish smaller than the player
// (and the player when none is near), costs the player a life on touch, takes
// bullet hits, and swims away up and to the right when beaten or when the event ends.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"
#include "Script/Fish/Fish.h"

#include <memory>

namespace rt {
class AudioClip;
class AudioSource;
class SpriteRenderer;
} // namespace rt

namespace game {

class PlayerFish;

class BullyFish final : public rt::Component {
public:
    int maxHealth = 3;
    float detectionRange = 5;
    float spawnOffsetX = 11, spawnOffsetY = 5;
    float chaseSpeed = 5;
    float normalSpeed = 3;
    float chaseSpeedDuration = 2;
    float eatMoveDuration = 2;
    rt::TemplateRef hitEffect;
    std::shared_ptr<rt::AudioClip> hitSound;
    std::shared_ptr<rt::AudioClip> eatFishSound;
    float eatFishVolume = 0.6f;
    float targetLockTime = 3;
    // At least this many times the player's size when it appears (0: keep the
    // template's scale), so a grown player still meets a bully bigger than itself.
    float scaleToPlayer = 0;

    // The area it hunts in; outside it is placed again.
    static constexpr float kHalfWidth = 35, kHalfHeight = 20;
    static constexpr int kDefeatScore = 50;

    void Activate();
    void Deactivate();
    void Escape(float escapeDistance);
    void TakeDamage(int damage);
    void EatFish(Fish& fish);
    void StartEatMove();
    void StartChaseSpeed();
    int GetCurrentHealth() const { return currentHealth; }
    int GetMaxHealth() const { return maxHealth; }
    void SetParameters(int health, float speed, float range);
    void SetTargetLockTime(float lockTime) { targetLockTime = lockTime; }
    void SetSpeedParameters(float chase, float normal, float duration);
    void SetEatMoveDuration(float duration) { eatMoveDuration = duration; }
    bool IsEscaping() const { return isEscaping; }
    bool IsActive() const { return isActive; }
    Fish* lockedFish() const { return lockedTargetFish.get(); }
    float moveSpeed() const { return currentMoveSpeed; }
    rt::Vec2 target() const { return currentTarget; }

protected:
    void OnStart() override;
    void EveryFrame() override;
    void TriggerBegin(rt::Collider& other) override;
    void ContactBegin(const rt::Collision& contact) override;

private:
    void SetInitialPosition();
    void UpdateTarget();
    void MoveAlong(rt::Vec2 direction);
    void HeadFor(rt::Vec2 point);
    void TouchedPlayer(PlayerFish& player, const char* message);
    rt::Routine FlashRed();
    rt::Routine EscapeRoutine(rt::Vec2 direction, float distance);

    int currentHealth = 0;
    rt::Ref<PlayerFish> playerController;
    rt::Ref<rt::AudioSource> audioSource;
    rt::Ref<rt::SpriteRenderer> spriteRenderer;
    bool isActive = false;
    rt::Vec2 currentTarget;
    rt::Ref<Fish> lockedTargetFish;
    float targetLockStartTime = 0;
    float currentMoveSpeed = 0;
    float chaseSpeedStartTime = 0;
    bool isUsingChaseSpeed = false;
    bool isMovingAfterEat = false;
    float eatMoveStartTime = 0;
    rt::Vec2 eatMoveDirection;
    bool isEscaping = false;
    float activatedAt = 0;
};

} // namespace game
