/*
 * Runs the bully fish event by switching the player's shooting on and spawning one bully fish,
 * then switching shooting off and sending the fish away. The EventManager holds the state, with
 * currentBullyFish linking the spawn to the later escape. Both ends do nothing when the manager
 * has no player controller.
 */
#include "Script/Event/Effects/BullyFishEventEffect.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Script/Event/EventManager.h"
#include "Script/Fish/BullyFish.h"
#include "Script/Player/PlayerController.h"
#include "Script/Player/PlayerShoot.h"

namespace game {

float BullyFishEventEffect::Duration(const EventManager& events) const {
    return events.bullyFishEventDuration;
}

void BullyFishEventEffect::Apply(EventManager& events) const {
    if (!events.playerController)
        return;
    if (auto* shoot = events.playerShoot.get()) {
        shoot->EnableShooting();
        rt::Log::Info("射击能力已启用");
    }
    SpawnBullyFish(events);
}

void BullyFishEventEffect::CleanUp(EventManager& events) const {
    if (!events.playerController)
        return;
    if (auto* shoot = events.playerShoot.get())
        shoot->DisableShooting();
    BullyFishEscape(events);
}

void BullyFishEventEffect::SpawnBullyFish(EventManager& events) {
    if (!events.bullyFishPrefab) {
        rt::Log::Error("BullyFish预制体未设置！");
        return;
    }
    // Clears a fish still held from before, so the manager never tracks two.
    DestroyBullyFish(events);
    rt::SceneObject* o = rt::Instantiate(*events.bullyFishPrefab, rt::Vec3{0, 0, 0});
    if (!o)
        return;
    if (BullyFish* bully = o->GetComponent<BullyFish>()) {
        events.currentBullyFish = bully;
        bully->Activate();
        rt::Log::Info("BullyFish已生成");
    } else {
        rt::Log::Error("BullyFish预制体缺少BullyFish组件！");
        // An instance without the component could not be tracked through currentBullyFish, so it
        // is removed at once.
        rt::Destroy(*o);
    }
}

void BullyFishEventEffect::BullyFishEscape(EventManager& events) {
    BullyFish* bully = events.currentBullyFish.get();
    if (!bully)
        return;
    bully->Escape(20);
    // Letting go of the reference leaves the escaping fish alone: a later spawn finds nothing to
    // destroy and cannot cut the escape short.
    events.currentBullyFish = {};
    rt::Log::Info("BullyFish开始向上逃跑");
}

void BullyFishEventEffect::DestroyBullyFish(EventManager& events) {
    BullyFish* bully = events.currentBullyFish.get();
    if (!bully)
        return;
    bully->Deactivate();
    rt::Destroy(bully->object());
    events.currentBullyFish = {};
    rt::Log::Info("BullyFish已销毁");
}

} // namespace game
