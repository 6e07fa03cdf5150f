/*
 * Moves a touching player to the exit point and then refuses further use until a timer runs out.
 * Trigger and contact callbacks both filter by tag and go through TryTeleport, which checks the
 * active switch, the cooldown and the exit before Teleport does the move. Teleport starts the
 * cooldown and EveryFrame counts it down. Each change to the active switch or the cooldown is
 * followed by UpdateColor, since the colour is not refreshed every frame.
 */
#include "Script/Maze/Portal.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Format.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Collision.h"
#include "Runtime/Render/SpriteRenderer.h"

namespace game {

namespace {

const char* kPlayerTag = "Player";

std::string PositionText(const rt::SceneObject* o) {
    return o ? rt::VectorText(o->transform().position()) : std::string("未设置");
}

} // namespace

void Portal::OnStart() {
    spriteRenderer = GetComponent<rt::SpriteRenderer>();
    // Missing components are added here, so a bare object works as a portal; the added audio
    // source is kept from playing by itself.
    if (!spriteRenderer)
        spriteRenderer = &object().AddComponent<rt::SpriteRenderer>();
    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource) {
        audioSource = &object().AddComponent<rt::AudioSource>();
        audioSource->playOnCreation = false;
    }
    transform().SetLocalScale({portalSize, portalSize, portalSize});
    UpdateColor();
    rt::Log::Info("传送门已初始化，出口位置: " + PositionText(exitPoint.get()));
}

void Portal::EveryFrame() {
    if (!isOnCooldown)
        return;
    // Runs down even while the portal is inactive. With cooldownTime 1 and frames of 0.25 seconds,
    // the fourth frame reaches zero and frees the portal.
    cooldownTimer -= rt::Time::deltaTime();
    if (cooldownTimer <= 0) {
        isOnCooldown = false;
        UpdateColor();
        rt::Log::Info("传送门冷却结束，可以再次使用");
    }
}

void Portal::TriggerBegin(rt::Collider& other) {
    if (other.object().tag() != kPlayerTag)
        return;
    rt::Log::Info("玩家进入传送门范围");
    TryTeleport(other.object());
}

void Portal::ContactBegin(const rt::Collision& contact) {
    rt::SceneObject* other = contact.otherObject.get();
    if (!other || other->tag() != kPlayerTag)
        return;
    rt::Log::Info("玩家碰撞传送门");
    TryTeleport(*other);
}

void Portal::TryTeleport(rt::SceneObject& player) {
    if (!isActive) {
        rt::Log::Info("传送门未激活，无法传送");
        return;
    }
    if (isOnCooldown) {
        rt::Log::Info("传送门冷却中，无法传送");
        return;
    }
    // Teleport dereferences the exit without a test of its own, so this check has to come first.
    if (!exitPoint) {
        rt::Log::Warning("传送门出口位置未设置！");
        return;
    }
    Teleport(player);
}

void Portal::Teleport(rt::SceneObject& player) {
    const rt::Vec3 exit = exitPoint->transform().position();
    rt::Log::Info("开始传送玩家从 {0} 到 {1}", player.transform().position(), exit);
    if (teleportSound && audioSource)
        audioSource->PlayOneShot(teleportSound, soundVolume);
    // The first burst must come before the move, while the transform still holds the place the
    // player is leaving.
    ShowEffect(player.transform().position());
    player.transform().SetPosition(exit);
    ShowEffect(exit);
    cooldownTimer = cooldownTime;
    isOnCooldown = true;
    UpdateColor();
    rt::Log::Info("传送门开始冷却，冷却时间: {0}秒", cooldownTime);
    rt::Log::Info("玩家已传送到位置: {0}", exit);
}

void Portal::ShowEffect(rt::Vec3 at) {
    if (!teleportEffect)
        return;
    // Each burst is a fresh copy with its own removal after effectSeconds, so the departure and
    // arrival bursts do not disturb each other.
    if (rt::SceneObject* fx = rt::Instantiate(*teleportEffect, at))
        rt::Destroy(*fx, effectSeconds);
}

void Portal::UpdateColor() {
    // An inactive portal and a cooling one look the same; activeColor appears only when neither
    // applies. A missing exit does not change the colour.
    if (auto* sr = spriteRenderer.get())
        sr->color = (!isActive || isOnCooldown) ? cooldownColor : activeColor;
}

// Leaves the cooldown alone: a portal switched on while it cools keeps the cooldown colour until
// the timer ends.
void Portal::SetActive(bool active) {
    isActive = active;
    UpdateColor();
    rt::Log::Info("传送门激活状态设置为: {0}", active);
}

// Null is accepted and leaves the portal without an exit, so later touches end in TryTeleport's
// warning.
void Portal::SetExitPoint(rt::SceneObject* newExitPoint) {
    exitPoint = newExitPoint;
    rt::Log::Info("传送门出口设置为: " + (newExitPoint ? rt::VectorText(newExitPoint->transform().position())
                                                       : std::string("null")));
}

void Portal::SetExitPoint(rt::Vec3 position) {
    // One point of its own, reused: repeated calls leave no stray objects behind.
    if (!ownExitPoint)
        ownExitPoint = &rt::Scene::Current().CreateObject(kTempExitPointName);
    // The own point is moved before it becomes the exit. It stays remembered even if another exit
    // is set later, ready for the next call with a position.
    ownExitPoint->transform().SetPosition(position);
    exitPoint = ownExitPoint;
    rt::Log::Info("传送门出口位置设置为: {0}", position);
}

// Ends the cooldown at once, but keeps the active switch and the exit as they are.
void Portal::ResetPortal() {
    cooldownTimer = 0;
    isOnCooldown = false;
    UpdateColor();
    rt::Log::Info("传送门已重置");
}

} // namespace game
