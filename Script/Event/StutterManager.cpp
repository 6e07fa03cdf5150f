/*
 * Runs the stutter event as three routines. CrowdCheck polls the number of fish around the player
 * and starts Stutter when it reaches the threshold outside the cooldown; Stutter freezes the
 * scene, leaves an afterimage and thaws it after a wait; FreezeMonitor keeps things still
 * meanwhile. The freeze is held in three lists that share one index: object, old velocity and
 * expected position. They must grow and be cleared together, as UnfreezeScreen reads them side by
 * side. StopStutterEvent undoes all of it early.
 */
#include "Script/Event/StutterManager.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/CircleCollider.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Event/Afterimage.h"
#include "Script/Event/UIManager.h"
#include "Script/Fish/BullyFish.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"
#include "Script/Shared/Projectile.h"
#include "Script/Shared/Referee.h"
#include "Script/Shared/Scoreboard.h"
#include "Script/Shared/WaterCurrent.h"

#include <algorithm>

namespace game {

void StutterManager::OnStart() {
    playerController = rt::FindFirst<PlayerController>();
    gameManager = rt::FindFirst<Referee>();
    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource)
        audioSource = &object().AddComponent<rt::AudioSource>();
}

void StutterManager::StartStutterEvent() {
    // A second start would run two CrowdCheck routines side by side.
    if (isStutterEventActive)
        return;
    isInCooldown = false;
    isStutterEventActive = true;
    lastStutterTime = 0;
    stutterCheckRoutine = StartRoutine(CrowdCheck());
    rt::Log::Info("卡顿事件启动：鱼数量阈值={0}, 卡顿时间={1}秒, 冷却时间={2}秒", stutterFishThreshold,
                  stutterFreezeDuration, stutterCooldownDuration);
}

float StutterManager::GetRemainingCooldownTime() const {
    if (!isInCooldown)
        return 0;
    // Counted from the start of the freeze, not its end: with a cooldown of 5 and 2 seconds gone,
    // 3 remain. The floor at 0 covers the time until CrowdCheck next looks and clears the flag.
    return std::max(0.0f, stutterCooldownDuration - (rt::Time::time() - lastStutterTime));
}

// Counts by the distance between centres, the edge of the range included. Without a player it
// gives 0.
int StutterManager::CountFishAround() const {
    PlayerController* player = playerController.get();
    if (!player)
        return 0;
    const rt::Vec3 p = player->transform().position();
    int count = 0;
    for (Fish* fish : rt::FindAll<Fish>())
        if (rt::Vec3::Distance(fish->transform().position(), p) <= detectionRange)
            ++count;
    return count;
}

rt::Routine StutterManager::CrowdCheck() {
    while (isStutterEventActive) {
        if (playerController) {
            // The cooldown ends on a poll, so it can last up to about half a second longer than
            // set. The count below follows in the same pass, so a crowd still there triggers at
            // once.
            if (isInCooldown && rt::Time::time() - lastStutterTime >= stutterCooldownDuration) {
                isInCooldown = false;
                rt::Log::Info("卡顿冷却时间结束，可以再次触发卡顿");
            }
            if (!isInCooldown && CountFishAround() >= stutterFishThreshold)
                StartRoutine(Stutter());
        }
        co_await rt::WaitSeconds(0.5f);
    }
}

// One whole stutter, from the freeze to the thaw. The player is looked up again after the wait,
// because it may have been destroyed in the meantime.
rt::Routine StutterManager::Stutter() {
    if (!playerController)
        co_return;
    // Set before the wait, so that CrowdCheck, which goes on polling during the freeze, does not
    // start another stutter. With the default times the freeze takes 2 of the 5 cooldown seconds,
    // leaving 3 after the thaw.
    isInCooldown = true;
    lastStutterTime = rt::Time::time();
    if (stutterSound && audioSource)
        audioSource->PlayOneShot(stutterSound, stutterSoundVolume);
    FreezeScreen();
    CreateAfterimage();
    if (PlayerController* p = playerController.get())
        p->SetStutter(true);
    rt::Log::Info("卡顿效果触发：玩家周围有{0}条鱼，卡顿{1}秒，残影持续{2}秒，进入{3}秒冷却",
                  CountFishAround(), stutterFreezeDuration, afterimageDuration, stutterCooldownDuration);
    co_await rt::WaitSeconds(stutterFreezeDuration);
    if (PlayerController* p = playerController.get())
        p->SetStutter(false);
    UnfreezeScreen();
}

// Records and stops fish, bully fish and bullets, then switches the currents off and starts the
// monitor. A repeated call returns early: recording again would store the zero velocities of
// objects already stopped.
void StutterManager::FreezeScreen() {
    if (isScreenFrozen)
        return;
    // Set before the monitor starts, since its loop runs only while this is true.
    isScreenFrozen = true;
    allFishObjects.clear();
    fishOriginalVelocities.clear();
    fishExpectedPositions.clear();
    // A fish released earlier in this frame has no velocity yet: recording it now
    // would give it (0, 0) back for good. The monitor takes it once it swims.
    for (Fish* fish : rt::FindAll<Fish>())
        if (fish->HasStarted())
            FreezeFishObject(fish->object());
    for (BullyFish* bully : rt::FindAll<BullyFish>())
        FreezeFishObject(bully->object());
    for (Projectile* bullet : rt::FindAll<Projectile>())
        FreezeFishObject(bullet->object());
    DisableOceanCurrents();
    freezeMonitorRoutine = StartRoutine(FreezeMonitor());
}

// Adds one entry to each of the three lists, also for an object without a body, whose velocity
// then counts as zero; skipping one list would shift the entries after it.
void StutterManager::FreezeFishObject(rt::SceneObject& obj) {
    allFishObjects.emplace_back(obj);
    rt::Vec2 v;
    if (auto* body = obj.GetComponent<rt::PhysicsBody>()) {
        v = body->velocity();
        body->SetVelocity({});
    }
    fishOriginalVelocities.push_back(v);
    const rt::Vec3 p = obj.transform().position();
    // Where the object would be had it kept its speed: from x = 4 at 3 units a second, a freeze of
    // 2 seconds gives x = 10. The depth is kept.
    const rt::Vec3 expected{p.x + v.x * stutterFreezeDuration, p.y + v.y * stutterFreezeDuration, p.z};
    fishExpectedPositions.push_back(expected);
    rt::Log::Info("鱼 {0} 当前位置: {1}, 原始速度: {2}, 预期位置: {3}", obj.name(), p, v, expected);
}

// Compares by identity, so a destroyed object's entry matches no living one.
bool StutterManager::IsRecorded(const rt::SceneObject& obj) const {
    return std::any_of(allFishObjects.begin(), allFishObjects.end(),
                       [&](const rt::Ref<rt::SceneObject>& r) { return r.get() == &obj; });
}

// Looks ten times a second for two things: started fish that are not yet recorded, and recorded
// objects that something has set moving again.
rt::Routine StutterManager::FreezeMonitor() {
    while (isScreenFrozen) {
        for (Fish* fish : rt::FindAll<Fish>()) {
            // Recording a fish twice would replace its stored speed with zero, as the later entry
            // is applied last on the thaw.
            if (!fish->HasStarted() || IsRecorded(fish->object()))
                continue;
            rt::Log::Info("检测到新生成的鱼，立即冻结");
            FreezeFishObject(fish->object());
        }
        for (auto& ref : allFishObjects) {
            rt::SceneObject* o = ref.get();
            auto* body = o ? o->GetComponent<rt::PhysicsBody>() : nullptr;
            // The limit is on the squared length, so it stands for a speed of 0.00001; anything
            // slower counts as still.
            if (!body || body->velocity().SqrLength() < 1e-10f)
                continue;
            rt::Log::Info("检测到已冻结的对象仍在移动，重新冻结: " + o->name());
            // Only the body is stopped here. The velocity recorded first stays the one given back.
            body->SetVelocity({});
        }
        co_await rt::WaitSeconds(0.1f);
    }
    // Reached when the loop ends by itself; the handle is emptied so that nobody stops a finished
    // routine.
    freezeMonitorRoutine = {};
}

// Moves each surviving object to its expected position and gives its speed back, then restarts the
// currents. Does nothing when the scene is not frozen, so both Stutter and StopStutterEvent may
// call it.
void StutterManager::UnfreezeScreen() {
    if (!isScreenFrozen)
        return;
    isScreenFrozen = false;
    for (std::size_t i = 0; i < allFishObjects.size(); ++i) {
        rt::SceneObject* o = allFishObjects[i].get();
        // Objects destroyed during the freeze are passed over, but their entries stay until the
        // end so that the indices still match.
        if (!o)
            continue;
        o->transform().SetPosition(fishExpectedPositions[i]);
        if (auto* body = o->GetComponent<rt::PhysicsBody>())
            body->SetVelocity(fishOriginalVelocities[i]);
        rt::Log::Info("鱼 {0} 移动到预期位置: {1}", o->name(), fishExpectedPositions[i]);
    }
    rt::Log::Info("画面恢复：恢复了{0}条鱼的移动并应用了位移", static_cast<int>(allFishObjects.size()));
    // A monitor left asleep would carry on if a new freeze began before it woke, next to the new
    // one.
    if (freezeMonitorRoutine) {
        StopRoutine(freezeMonitorRoutine);
        freezeMonitorRoutine = {};
    }
    RestoreOceanCurrents();
    allFishObjects.clear();
    fishOriginalVelocities.clear();
    fishExpectedPositions.clear();
}

// Notes each current's own state before switching it off, so that one already disabled does not
// come back enabled.
void StutterManager::DisableOceanCurrents() {
    allOceanCurrents.clear();
    oceanCurrentsOriginalEnabled.clear();
    for (WaterCurrent* current : rt::FindAll<WaterCurrent>()) {
        allOceanCurrents.emplace_back(current);
        oceanCurrentsOriginalEnabled.push_back(current->enabled());
        current->SetEnabled(false);
    }
    rt::Log::Info("禁用了{0}个洋流脚本", static_cast<int>(allOceanCurrents.size()));
}

// Emptying the lists at the end makes a second call harmless: StopStutterEvent calls it again
// after UnfreezeScreen has done so.
void StutterManager::RestoreOceanCurrents() {
    for (std::size_t i = 0; i < allOceanCurrents.size(); ++i)
        if (WaterCurrent* current = allOceanCurrents[i].get();
            current && i < oceanCurrentsOriginalEnabled.size())
            current->SetEnabled(oceanCurrentsOriginalEnabled[i]);
    rt::Log::Info("恢复了{0}个洋流脚本", static_cast<int>(allOceanCurrents.size()));
    allOceanCurrents.clear();
    oceanCurrentsOriginalEnabled.clear();
}

// Builds the copy from the template if one is set, otherwise from scratch with a renderer and a
// trigger circle. Both ways then meet in the shared steps below, which set the scale, look and
// radius again, so that a template takes on the player's current size and picture.
void StutterManager::CreateAfterimage() {
    PlayerController* player = playerController.get();
    if (!player)
        return;
    rt::SceneObject& p = player->object();
    auto* playerRenderer = p.GetComponent<rt::SpriteRenderer>();
    // In the copy's local units, before its scale applies: size 2 at 0.5 per unit gives a radius
    // of 1.
    const float radius = player->size * afterimageRadiusPerSize;
    rt::SceneObject* image = nullptr;
    if (afterimagePrefab) {
        image = rt::Instantiate(*afterimagePrefab, p.transform().position(), p.transform().rotation());
    } else {
        image = &rt::Scene::Current().CreateObject("PlayerAfterimage");
        image->transform().SetPosition(p.transform().position());
        image->transform().SetLocalScale(p.transform().localScale());
        if (playerRenderer) {
            auto& sr = image->AddComponent<rt::SpriteRenderer>();
            sr.sprite = playerRenderer->sprite;
            sr.color = rt::Color{1, 1, 1, afterimageAlpha};
            sr.SetSortingLayer(playerRenderer->sortingLayer());
            sr.sortingOrder = playerRenderer->sortingOrder - 1;
            sr.flipX = playerRenderer->flipX;
        }
        image->AddComponent<rt::CircleCollider>(radius, rt::ColliderDef{.isTrigger = true});
    }
    if (!image)
        return;
    image->transform().SetLocalScale(p.transform().localScale());
    auto* sr = image->GetComponent<rt::SpriteRenderer>();
    if (sr && playerRenderer) {
        sr->sprite = playerRenderer->sprite;
        sr->flipX = playerRenderer->flipX;
        sr->color.a = afterimageAlpha;
        // One step below the player's order within a sorting layer.
        sr->sortingOrder = playerRenderer->sortingOrder - 1;
    }
    if (auto* circle = image->GetComponent<rt::CircleCollider>())
        circle->SetRadius(radius);
    Afterimage* after = image->GetComponent<Afterimage>();
    if (!after)
        after = &image->AddComponent<Afterimage>();
    // Hands over this manager and the lifetime. The copy must also be in activeAfterimages, or
    // StopStutterEvent would not find it.
    after->Initialize(this, gameManager.get(), afterimageDuration);
    activeAfterimages.emplace_back(*image);
    rt::Log::Info("创建新残影，当前残影数量: {0}", static_cast<int>(activeAfterimages.size()));
}

// Takes the copy off the list without destroying it. An object not on the list is ignored, so a
// second report does no harm.
void StutterManager::RemoveAfterimage(rt::SceneObject* afterimage) {
    auto it = std::find_if(activeAfterimages.begin(), activeAfterimages.end(),
                           [afterimage](const rt::Ref<rt::SceneObject>& r) { return r.get() == afterimage; });
    if (it == activeAfterimages.end())
        return;
    activeAfterimages.erase(it);
    rt::Log::Info("残影已移除，当前残影数量: {0}", static_cast<int>(activeAfterimages.size()));
}

// Pays for a fish eaten by the copy: its score goes to the scoreboard and one helping to the
// satiety, which may fill the bar and trigger an event. Without a referee neither is given.
void StutterManager::OnAfterimageEatFish(Fish& fish) {
    if (afterimageEatSound && audioSource)
        audioSource->PlayOneShot(afterimageEatSound, afterimageEatSoundVolume);
    const int points = fish.GetEatScore();
    if (gameManager) {
        if (Scoreboard* score = Scoreboard::Instance()) {
            score->AddScore(points);
            rt::Log::Info("残影吃鱼获得积分: {0}", points);
        }
        if (UIManager* ui = UIManager::Instance())
            ui->IncreaseSatiety();
    }
    rt::Log::Info("残影吃掉了鱼，获得积分: {0}", points);
}

// Ends the event at any point. The check routine goes first so that no new stutter starts, then
// the freeze is undone, and the afterimages are destroyed last.
void StutterManager::StopStutterEvent() {
    if (!isStutterEventActive)
        return;
    isStutterEventActive = false;
    if (stutterCheckRoutine) {
        StopRoutine(stutterCheckRoutine);
        stutterCheckRoutine = {};
    }
    isInCooldown = false;
    lastStutterTime = 0;
    if (isScreenFrozen)
        UnfreezeScreen();
    if (freezeMonitorRoutine) {
        StopRoutine(freezeMonitorRoutine);
        freezeMonitorRoutine = {};
    }
    RestoreOceanCurrents();
    // Destroying an afterimage tells this manager to remove it: walk a copy.
    const auto doomed = activeAfterimages;
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        if (rt::SceneObject* o = it->get())
            rt::Destroy(*o);
    // Empties whatever the destroyed copies have not taken off themselves.
    activeAfterimages.clear();
    rt::Log::Info("清理了所有残影");
    rt::Log::Info("卡顿事件停止，冷却状态已重置，画面已恢复");
}

} // namespace game
