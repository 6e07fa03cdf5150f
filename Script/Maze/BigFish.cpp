/*
 * Sends the fish left with a velocity set once at the start, and loads the belly scene when it
 * meets the player. Trigger and solid contacts are both handled, so it works with either kind of
 * collider; both paths test the tag and end in Swallow.
 */
#include "Script/Maze/BigFish.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Collision.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Haptics/HarmRumble.h"

namespace game {

void BigFish::OnStart() {
    rb = GetComponent<rt::PhysicsBody>();
    if (!rb)
        rb = &object().AddComponent<rt::PhysicsBody>();
    // Nothing renews the velocity later, so gravity would bend the level path downwards.
    rb->SetGravityScale(0);
    rb->SetVelocity({-speed, 0});
}

// Sound and rumble are started before the load is asked for.
void BigFish::Swallow() {
    if (swallowSound)
        AudioManager::Instance().PlaySFX(swallowSound);
    HarmRumble::Swallowed();
    rt::SceneManager::Instance().LoadScene(kBellyScene);
}

void BigFish::TriggerBegin(rt::Collider& other) {
    rt::SceneObject& o = other.object();
    rt::Log::Info("大鱼检测到碰撞: " + o.name() + ", 标签: " + o.tag());
    if (o.tag() != "Player")
        return;
    rt::Log::Info("玩家碰到大鱼，准备跳转场景");
    Swallow();
}

void BigFish::ContactBegin(const rt::Collision& contact) {
    // The contact holds a handle that may be empty, whereas a trigger passes a reference.
    rt::SceneObject* o = contact.otherObject.get();
    if (!o)
        return;
    rt::Log::Info("大鱼检测到物理碰撞: " + o->name() + ", 标签: " + o->tag());
    if (o->tag() != "Player")
        return;
    rt::Log::Info("玩家物理碰撞大鱼，准备跳转场景");
    Swallow();
}

} // namespace game
