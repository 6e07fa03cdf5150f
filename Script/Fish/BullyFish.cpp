/*
 * Drives an enemy fish that hunts fish smaller than the player and heads for the player when none
 * is in range. Each frame it either swims straight on after a bite or steers to currentTarget,
 * which follows a locked fish for a limited time before UpdateTarget chooses again. These states
 * share currentMoveSpeed, so whichever starts or expires has to write it. Touches arrive through
 * TriggerBegin and ContactBegin and lead to damage, a lost life for the player or an eaten fish.
 * When health runs out, Escape hands movement to a routine that destroys the object at its end.
 * Placing, targeting and eating all depend on the player found in OnStart.
 */
#include "Script/Fish/BullyFish.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Collision.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/Image.h"
#include "Script/Fish/Fish.h"
#include "Script/FloatingText/FloatingTextManager.h"
#include "Script/Shared/EventState.h"
#include "Script/Shared/PlayerFish.h"
#include "Script/Shared/Projectile.h"
#include "Script/Shared/Scoreboard.h"

#include <algorithm>

namespace game {

// Placement needs the player reference, so a call made before OnStart leaves the position alone;
// OnStart places the fish again once it has looked the player up.
void BullyFish::Activate() {
    isActive = true;
    object().SetActive(true);
    SetInitialPosition();
    activatedAt = rt::Time::time();
}

void BullyFish::Deactivate() {
    isActive = false;
    object().SetActive(false);
    rt::Log::Info("BullyFish已停用");
}

void BullyFish::OnStart() {
    currentHealth = maxHealth;
    currentMoveSpeed = normalSpeed;
    // Has to come before the scaling and SetInitialPosition below, since both read the player
    // through this reference.
    playerController = rt::FindFirst<PlayerFish>();
    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource)
        audioSource = &object().AddComponent<rt::AudioSource>();
    spriteRenderer = GetComponent<rt::SpriteRenderer>();
    if (!spriteRenderer)
        spriteRenderer = &object().AddComponent<rt::SpriteRenderer>();
    if (PlayerFish* player = playerController.get(); player && scaleToPlayer > 0) {
        const rt::Vec3 s = transform().localScale();
        // Only ever enlarges relative to the current x scale: with x scale 1, player size 2 and
        // scaleToPlayer 1.5 the result is 3, while an x scale of 4 would stay 4. Both x and y
        // receive the value, so the sprite becomes uniform.
        const float scale = std::max(s.x, player->size * scaleToPlayer);
        transform().SetLocalScale({scale, scale, s.z});
    }
    SetInitialPosition();
}

void BullyFish::SetInitialPosition() {
    PlayerFish* player = playerController.get();
    if (!player)
        return;
    const rt::Vec3 p = player->transform().position();
    // Near the field's edge the offset would put it outside its area, where it is
    // placed again every frame and never hunts: the offset then points the other way.
    float x = p.x + spawnOffsetX, y = p.y + spawnOffsetY;
    if (x > kHalfWidth || x < -kHalfWidth)
        x = p.x - spawnOffsetX;
    if (y > kHalfHeight || y < -kHalfHeight)
        y = p.y - spawnOffsetY;
    transform().SetPosition(rt::Vec3{x, y, 0});
}

void BullyFish::EveryFrame() {
    // While escaping, EscapeRoutine alone moves the fish. Without this exit the bounds check at
    // the end would put it back beside the player as soon as it left the field.
    if (!isActive || isEscaping)
        return;
    const float now = rt::Time::time();
    // The two timers never run together: StartEatMove clears the chase flag, and a chase starts
    // only from UpdateTarget, which is not reached during the move after eating.
    if (isMovingAfterEat && now - eatMoveStartTime >= eatMoveDuration) {
        isMovingAfterEat = false;
        currentMoveSpeed = normalSpeed;
        rt::Log::Info("BullyFish吃鱼后移动到期，恢复正常AI和速度");
    } else if (isUsingChaseSpeed && now - chaseSpeedStartTime >= chaseSpeedDuration) {
        isUsingChaseSpeed = false;
        currentMoveSpeed = normalSpeed;
        rt::Log::Info("BullyFish追击速度到期，切换到正常速度");
    }

    if (isMovingAfterEat) {
        MoveAlong(eatMoveDirection);
    } else {
        Fish* locked = lockedTargetFish.get();
        // A locked fish can be hidden or on its way to destruction before the lock ends; either
        // case forces a new choice at once.
        if (locked && locked->object().activeInHierarchy() && !locked->object().IsDestroying()) {
            // The target point is refreshed each frame, so the hunter follows a moving fish. A
            // lock taken at time 10 with a lock time of 3 holds until just before 13; size and
            // range are not checked again until then.
            if (now - targetLockStartTime < targetLockTime) {
                currentTarget = locked->transform().position().xy();
            } else {
                rt::Log::Info("BullyFish锁定时间到期，重新计算目标");
                UpdateTarget();
            }
        } else {
            UpdateTarget();
        }
        HeadFor(currentTarget);
    }

    const rt::Vec3 p = transform().position();
    if (p.y < -kHalfHeight || p.y > kHalfHeight || p.x > kHalfWidth || p.x < -kHalfWidth)
        SetInitialPosition();
}

// Picks the nearest fish that is strictly smaller than the player and within detectionRange, the
// limit included. With player size 3 and range 10, a size 3 fish at distance 2 is skipped, and a
// size 2 fish at 4 beats a size 1 fish at 6. Without a player the old target stays.
void BullyFish::UpdateTarget() {
    PlayerFish* player = playerController.get();
    if (!player)
        return;
    const rt::Vec3 me = transform().position();
    Fish* nearest = nullptr;
    float best = 0;
    for (Fish* fish : rt::FindAll<Fish>()) {
        if (fish->size >= player->size)
            continue;
        float d = rt::Vec3::Distance(fish->transform().position(), me);
        if (d > detectionRange)
            continue;
        // best starts at 0, so the first candidate has to be accepted through the null test; on
        // equal distances the earlier one is kept.
        if (!nearest || d < best) {
            nearest = fish;
            best = d;
        }
    }
    if (nearest) {
        lockedTargetFish = nearest;
        targetLockStartTime = rt::Time::time();
        currentTarget = nearest->transform().position().xy();
        // Each new lock restarts the chase timer, even when the same fish is chosen again.
        StartChaseSpeed();
        rt::Log::Info("BullyFish锁定目标：距离 {0:F1} 的小鱼，锁定时间: {1}秒，启动追击速度", best,
                      targetLockTime);
    } else {
        // With no lock held, EveryFrame comes back here on each hunting frame, so the player's
        // position stays current and a small fish coming into range is noticed.
        lockedTargetFish = {};
        currentTarget = player->transform().position().xy();
    }
}

void BullyFish::StartChaseSpeed() {
    isUsingChaseSpeed = true;
    currentMoveSpeed = chaseSpeed;
    chaseSpeedStartTime = rt::Time::time();
}

// Expects a unit or zero vector, as its length scales the step. A set flipX means facing right,
// and StartEatMove relies on that convention.
void BullyFish::MoveAlong(rt::Vec2 direction) {
    const rt::Vec2 step = direction * currentMoveSpeed * rt::Time::deltaTime();
    const rt::Vec3 p = transform().position();
    transform().SetPosition(rt::Vec3{p.x + step.x, p.y + step.y, p.z});
    if (auto* sr = spriteRenderer.get())
        sr->flipX = direction.x > 0;
}

void BullyFish::HeadFor(rt::Vec2 point) {
    const rt::Vec2 delta = point - transform().position().xy();
    const float length = delta.Length();
    // Almost on the point the length is too small to divide by; the zero vector keeps the fish
    // where it is for this frame.
    MoveAlong(length < 0.00001f ? rt::Vec2{} : delta / length);
}

void BullyFish::TriggerBegin(rt::Collider& other) {
    rt::SceneObject& o = other.object();
    if (o.GetComponent<Projectile>()) {
        TakeDamage(1);
        rt::Destroy(o);
        return;
    }
    if (PlayerFish* player = o.GetComponent<PlayerFish>()) {
        TouchedPlayer(*player, "BullyFish与玩家碰撞（触发器），播放吃鱼音效并启动休息状态");
        return;
    }
    Fish* fish = o.GetComponent<Fish>();
    PlayerFish* player = playerController.get();
    // The limit is the player's size, not this fish's own, matching UpdateTarget. The IsDestroying
    // test stops a fish already being removed from being eaten again.
    if (fish && player && fish->size < player->size && !o.IsDestroying())
        EatFish(*fish);
}

// Solid contacts matter only for the player; projectiles and small fish are handled in
// TriggerBegin.
void BullyFish::ContactBegin(const rt::Collision& contact) {
    rt::Collider* c = contact.other();
    if (!c)
        return;
    if (PlayerFish* player = c->object().GetComponent<PlayerFish>())
        TouchedPlayer(*player, "BullyFish与玩家碰撞，播放吃鱼音效并启动休息状态");
}

void BullyFish::TouchedPlayer(PlayerFish& player, const char* message) {
    if (eatFishSound && audioSource)
        audioSource->PlayOneShot(eatFishSound, eatFishVolume);
    player.LoseLife(LifeLossCause::BullyFish);
    StartEatMove();
    rt::Log::Info(message);
}

void BullyFish::EatFish(Fish& fish) {
    if (hitEffect)
        if (rt::SceneObject* fx = rt::Instantiate(*hitEffect, fish.transform().position()))
            rt::Destroy(*fx, 1);
    if (eatFishSound && audioSource)
        audioSource->PlayOneShot(eatFishSound, eatFishVolume);
    // Drops the lock only if this was the hunted fish. A lock on another one survives the move
    // after eating, though its time keeps running.
    if (lockedTargetFish.get() == &fish)
        lockedTargetFish = {};
    StartEatMove();
    rt::Destroy(fish.object());
}

void BullyFish::StartEatMove() {
    rt::SpriteRenderer* sr = spriteRenderer.get();
    // Keeps swimming the way the sprite faces, or to the right without a renderer. Touching
    // something again restarts the timer.
    eatMoveDirection = (!sr || sr->flipX) ? rt::Vec2{1, 0} : rt::Vec2{-1, 0};
    isMovingAfterEat = true;
    eatMoveStartTime = rt::Time::time();
    isUsingChaseSpeed = false;
    currentMoveSpeed = 2;
}

void BullyFish::TakeDamage(int damage) {
    currentHealth -= damage;
    if (hitEffect)
        if (rt::SceneObject* fx = rt::Instantiate(*hitEffect, transform().position()))
            rt::Destroy(*fx, 2);
    if (hitSound && audioSource)
        audioSource->PlayOneShot(hitSound);
    StartRoutine(FlashRed());
    rt::Log::Info("BullyFish受到 {0} 点伤害，剩余生命：{1}", damage, currentHealth);
    // With 3 health and hits of 1, the first two hits leave 2 and 1 and return here; the third
    // reaches 0 and goes on to the escape and the score.
    if (currentHealth > 0)
        return;
    Escape(20);
    if (Scoreboard* score = Scoreboard::Instance())
        score->AddScore(kDefeatScore);
    if (FloatingTextManager* texts = rt::FindFirst<FloatingTextManager>())
        texts->ShowScoreText(kDefeatScore);
}

rt::Routine BullyFish::FlashRed() {
    rt::SpriteRenderer* sr = spriteRenderer.get();
    if (!sr)
        co_return;
    const rt::Color original = sr->color;
    sr->color = rt::Color{1, 0.3f, 0.3f, original.a};
    co_await rt::WaitSeconds(0.2f);
    // Fetched again because the renderer may have gone during the wait.
    if (auto* r = spriteRenderer.get())
        r->color = original;
}

void BullyFish::Escape(float escapeDistance) {
    if (!isActive)
        return;
    if (EventState* events = rt::FindFirst<EventState>())
        if (rt::Image* image = events->eventImage.get()) {
            image->object().SetActive(false);
            rt::Log::Info("BullyFish逃跑，隐藏eventImage");
        }
    isUsingChaseSpeed = false;
    isMovingAfterEat = false;
    isEscaping = true;
    // The direction has length 1 and rises two units for each one to the right, so a distance of
    // 20 ends about 8.94 to the right and 17.89 up.
    StartRoutine(EscapeRoutine({0.4472136f, 0.8944272f}, escapeDistance));
}

rt::Routine BullyFish::EscapeRoutine(rt::Vec2 direction, float distance) {
    const rt::Vec3 start = transform().position();
    const rt::Vec3 goal{start.x + direction.x * distance, start.y + direction.y * distance, start.z};
    const float remembered = currentMoveSpeed;
    currentMoveSpeed = chaseSpeed;
    for (;;) {
        const float left = rt::Vec3::Distance(transform().position(), goal);
        if (left <= 0.1f)
            break;
        // A long frame's step would carry it past the point, and it would swim on for
        // ever: the last step ends on the point.
        const float step = currentMoveSpeed * rt::Time::deltaTime();
        // With 0.3 left and a step of 0.5 the fish is set on the goal, and the next pass measures
        // 0 and leaves the loop.
        if (step > left) {
            const rt::Vec3 p = transform().position();
            transform().SetPosition(goal);
            if (auto* sr = spriteRenderer.get())
                sr->flipX = goal.x - p.x > 0;
        } else {
            MoveAlong(direction);
        }
        co_await rt::NextFrame();
    }
    currentMoveSpeed = remembered;
    rt::Destroy(object());
}

// Refills health to the new maximum. OnStart copies maxHealth again, so calling this before it
// works too. The unnamed second argument is ignored.
void BullyFish::SetParameters(int health, float, float range) {
    maxHealth = health;
    currentHealth = health;
    detectionRange = range;
}

// Leaves currentMoveSpeed as it is: new speeds apply when a state next copies them, while the
// duration counts at once for a running chase.
void BullyFish::SetSpeedParameters(float chase, float normal, float duration) {
    chaseSpeed = chase;
    normalSpeed = normal;
    chaseSpeedDuration = duration;
}

} // namespace game
