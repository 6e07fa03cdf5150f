/*
 * Lets a player's afterimage eat fish by the player's own size rule until its lifetime ends.
 * Trigger and contact events both lead to TryEat, which reports each meal to the StutterManager.
 * The end of life is reported there too, from EveryFrame or, if the object goes earlier, from
 * WhenDestroyed.
 */
#include "Script/Event/Afterimage.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Collision.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/StutterManager.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"
#include "Script/Shared/Referee.h"

namespace game {

void Afterimage::Initialize(StutterManager* manager, Referee* gm, float duration) {
    stutterManager = manager;
    gameManager = gm;
    lifetime = duration;
    creationTime = rt::Time::time();
    rt::Destroy(object(), lifetime);
}

void Afterimage::EveryFrame() {
    if (rt::Time::time() - creationTime < lifetime)
        return;
    if (StutterManager* m = stutterManager.get())
        m->RemoveAfterimage(&object());
    // Keeps WhenDestroyed from reporting the same removal again.
    told = true;
    rt::Destroy(object());
}

void Afterimage::WhenDestroyed() {
    if (told)
        return;
    if (StutterManager* m = stutterManager.get())
        m->RemoveAfterimage(&object());
}

void Afterimage::TriggerBegin(rt::Collider& other) { TryEat(other.object()); }

void Afterimage::ContactBegin(const rt::Collision& contact) {
    if (rt::Collider* c = contact.other())
        TryEat(c->object());
}

void Afterimage::TryEat(rt::SceneObject& other) {
    Fish* fish = other.GetComponent<Fish>();
    // A fish already being destroyed is skipped, so two touches cannot score it twice.
    if (!fish || !gameManager || other.IsDestroying())
        return;
    PlayerController* player = rt::FindFirst<PlayerController>();
    if (!player)
        return;
    const float P = player->size, F = fish->size;
    EventManager* events = rt::FindFirst<EventManager>();
    const bool inverted = events && events->activeType == GameEventType::EatMechanicInverted;
    // Equal sizes flip with the rule: at 2 against 2, 2 >= 2.001 fails normally, while 2 < 2.001
    // holds when inverted.
    const bool eats = inverted ? P < F + 0.001f : P >= F + 0.001f;
    if (!eats)
        return;
    // Reported before the destroy call, while the fish is still whole.
    if (StutterManager* m = stutterManager.get())
        m->OnAfterimageEatFish(*fish);
    rt::Destroy(other);
    rt::Log::Info("残影吃掉了鱼，玩家大小: {0}, 鱼大小: {1}", P, F);
}

} // namespace game
