/*
 * Sends what touches a block to a random spot near its target block. OnStart prepares the collider
 * and the sound, picks a target if none is set and may start the jitter. TriggerBegin then checks
 * the cooldown and the kind of object and hands over to TeleportObject, which stamps the time on
 * both blocks; CanTeleport measures from that stamp.
 */
#include "Script/Event/EventBlock.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Format.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Script/Fish/Fish.h"
#include "Script/Player/PlayerController.h"

#include <vector>

namespace game {

void EventBlock::OnStart() {
    transform().SetLocalScale({blockSize, blockSize, blockSize});
    rt::Collider* collider = GetComponent<rt::Collider>();
    // The added box is one local unit wide, and the scale set above stretches it to blockSize.
    if (!collider)
        collider = &object().AddComponent<rt::BoxCollider>(rt::Vec2{1, 1});
    collider->SetTrigger(true);
    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource)
        audioSource = &object().AddComponent<rt::AudioSource>();
    if (autoAssignTarget && !targetBlock)
        AssignRandomTarget();
    if (enableMovement)
        StartMovement();
}

void EventBlock::WhenDestroyed() { StopMovement(); }

void EventBlock::AssignRandomTarget() {
    auto all = rt::FindAll<EventBlock>();
    if (all.size() < 2) {
        rt::Log::Warning("EventBlock " + name() + ": 场景中没有其他EventBlock可以分配为目标");
        return;
    }
    std::vector<EventBlock*> candidates;
    for (EventBlock* b : all) {
        if (excludeSelf && b == this)
            continue;
        // With circular teleport off, a block that already points here is skipped: if A targets B,
        // B does not pick A. Only direct pairs are tested, so a ring of three blocks can still
        // form.
        if (!allowCircularTeleport && b->targetBlock.get() == this)
            continue;
        candidates.push_back(b);
    }
    if (candidates.empty()) {
        rt::Log::Warning("EventBlock " + name() + ": 没有可用的传送目标候选");
        return;
    }
    // The index relies on the integer Range leaving out its upper bound.
    EventBlock* pick =
        candidates[static_cast<std::size_t>(rt::Random::Range(0, static_cast<int>(candidates.size())))];
    targetBlock = pick;
    rt::Log::Info("EventBlock " + name() + " 自动分配传送目标: " + pick->name());
}

void EventBlock::SetTargetBlock(EventBlock* target) {
    targetBlock = target;
    rt::Log::Info("方块 " + name() + " 的传送目标设置为 " + (target ? target->name() : std::string("null")));
}

// The stamp starts at 0, so with a cooldown of 1 a block also rests until the clock reads 1.
bool EventBlock::CanTeleport() const { return rt::Time::time() - lastTeleportTime >= teleportCooldown; }

void EventBlock::TriggerBegin(rt::Collider& other) {
    if (!CanTeleport())
        return;
    if (!targetBlock)
        rt::Log::Warning("EventBlock: 没有设置传送目标方块");
    rt::SceneObject& obj = other.object();
    if (obj.GetComponent<PlayerController>())
        TeleportObject(obj, "玩家");
    else if (obj.GetComponent<Fish>())
        TeleportObject(obj, "鱼");
}

// Skips the cooldown test and takes objects of other kinds too, but the teleport still starts the
// cooldown on both blocks.
void EventBlock::ManualTeleport(rt::SceneObject* obj) {
    if (!obj)
        return;
    const char* type = obj->GetComponent<PlayerController>() ? "玩家"
                       : obj->GetComponent<Fish>()           ? "鱼"
                                                             : "对象";
    TeleportObject(*obj, type);
}

rt::Vec3 EventBlock::CalculateSafeTeleportPosition(rt::Vec3 targetBlockPosition) const {
    // The landing point lies at most 1.5 units from the target block in the plane: for a target at
    // x = 4, between 2.5 and 5.5. The depth is the target's own.
    rt::Vec2 r = rt::Random::InsideUnitCircle() * 1.5f;
    return {targetBlockPosition.x + r.x, targetBlockPosition.y + r.y, targetBlockPosition.z};
}

void EventBlock::TeleportObject(rt::SceneObject& obj, const std::string& objectType) {
    EventBlock* target = targetBlock.get();
    if (!target)
        return;
    // The effect marks the place of departure, not the landing, and is removed after two seconds.
    if (teleportEffect)
        if (rt::SceneObject* fx = rt::Instantiate(*teleportEffect, transform().position()))
            rt::Destroy(*fx, 2);
    if (teleportSound && audioSource)
        audioSource->PlayOneShot(teleportSound);
    rt::Vec3 landing = CalculateSafeTeleportPosition(target->transform().position());
    obj.transform().SetPosition(landing);
    const float now = rt::Time::time();
    lastTeleportTime = now;
    // The target rests as well: an object landing inside its trigger would otherwise be sent on at
    // once.
    target->lastTeleportTime = now;
    rt::Log::Info("{0} 从方块 {1} 传送到方块 {2}，位置: {3}", objectType, name(), target->name(), landing);
}

void EventBlock::StartMovement() {
    // Ends a running jitter first, so a repeated call never leaves two routines moving the same
    // block.
    StopMovement();
    movementCoroutine = StartRoutine(Jitter());
}

void EventBlock::StopMovement() {
    if (movementCoroutine) {
        StopRoutine(movementCoroutine);
        movementCoroutine = {};
    }
}

rt::Routine EventBlock::Jitter() {
    while (enableMovement) {
        co_await rt::WaitSeconds(moveInterval);
        // Movement may have been switched off during the wait, so the flag is tested again before
        // the step.
        if (!enableMovement)
            break;
        rt::Vec2 d = rt::Random::InsideUnitCircle();
        float length = d.Length();
        // Scaled to length 1, so that the distance alone sets the step, by default between 0.1 and
        // 0.3 units. A vector of almost no length gives no step.
        d = length < 0.00001f ? rt::Vec2{} : d / length;
        float distance = rt::Random::Range(minMoveDistance, maxMoveDistance);
        rt::Vec3 p = transform().position();
        transform().SetPosition(rt::Vec3{p.x + d.x * distance, p.y + d.y * distance, 0});
    }
    // A routine that ends by itself clears its handle, so StopMovement finds nothing left to stop.
    movementCoroutine = {};
}

void EventBlock::AssignAllRandomTargets() {
    auto all = rt::FindAll<EventBlock>();
    if (all.size() < 2) {
        rt::Log::Warning("场景中没有足够的EventBlock进行自动分配");
        return;
    }
    rt::Log::Info("开始为 {0} 个EventBlock自动分配传送目标", static_cast<int>(all.size()));
    // Blocks with autoAssignTarget lose the target they had; the others keep theirs.
    for (EventBlock* b : all)
        if (b->autoAssignTarget)
            b->AssignRandomTarget();
    rt::Log::Info("所有EventBlock的传送目标分配完成");
}

void EventBlock::ReassignAllRandomTargets() {
    auto all = rt::FindAll<EventBlock>();
    rt::Log::Info("重新分配 {0} 个EventBlock的传送目标", static_cast<int>(all.size()));
    // No minimum count is tested here: with a single block, AssignRandomTarget logs its warning
    // and leaves the target alone.
    for (EventBlock* b : all)
        if (b->autoAssignTarget)
            b->AssignRandomTarget();
    rt::Log::Info("所有EventBlock的传送目标重新分配完成");
}

std::string EventBlock::GetTeleportNetworkInfo() {
    auto all = rt::FindAll<EventBlock>();
    std::string text = rt::Format("传送网络信息 (共 {0} 个方块):", static_cast<int>(all.size())) + "\n";
    for (EventBlock* b : all) {
        EventBlock* t = b->targetBlock.get();
        text += "  " + b->name() + " → " + (t ? t->name() : std::string("无目标")) + "\n";
    }
    return text;
}

} // namespace game
