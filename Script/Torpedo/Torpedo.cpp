#include "Script/Torpedo/Torpedo.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/Collider.h"
#include "Script/Audio/AudioManager.h"
#include "Script/Player/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace game {

void Torpedo::OnStart() {
    if (moveDownward) {
        initialDirection = {0, -1, 0};
    } else if (object().parent()) {
        // From the launcher to the torpedo in the launcher's own axes, the frame it
        // moves in: the ring flies outwards however the launcher has turned.
        rt::Vec3 d = transform().localPosition();
        d.z = 0;
        float length = d.Length();
        initialDirection = length < 0.00001f ? rt::Vec3{} : d / length;
    } else {
        initialDirection = rt::Vec3(transform().right(), 0);
    }
    // Nose first along its flight (a picture pointing right).
    if (initialDirection.x != 0 || initialDirection.y != 0)
        transform().SetLocalRotation(std::atan2(initialDirection.y, initialDirection.x) * 180.0f /
                                     3.14159265358979f);
    currentSpeed = initialSpeed;
    rt::Destroy(object(), lifetime);
}

void Torpedo::EveryFrame() {
    const float dt = rt::Time::deltaTime();
    timer += dt;
    const float u = lifetime > 0 ? timer / lifetime : 1;
    const float factor = speedCurve ? speedCurve->Evaluate(u) : 1;
    currentSpeed = std::max(0.0f, factor * initialSpeed * curveMultiplier);
    // Relative to the launcher: its turning carries the torpedo along.
    transform().SetLocalPosition(transform().localPosition() + initialDirection * (currentSpeed * dt));
}

void Torpedo::TriggerBegin(rt::Collider& other) {
    rt::SceneObject& o = other.object();
    if (o.tag() != "Player")
        return;
    rt::Log::Info("鱼雷击中玩家！");
    if (auto* player = o.GetComponent<PlayerController>())
        player->LoseLife(LifeLossCause::Torpedo);
    if (hitSound)
        AudioManager::Instance().PlaySFX(hitSound);
    if (hitEffect)
        if (rt::SceneObject* fx = rt::Instantiate(*hitEffect, transform().position()))
            rt::Destroy(*fx, 1);
    rt::Destroy(object());
}

} // namespace game
