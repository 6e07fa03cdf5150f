#pragma once
// A square teleporter: the player or a fish touching it lands next to its target
// block, and both blocks rest a moment so the arrival is not sent straight back.
// Blocks pick random targets among all blocks, forming a teleport network.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"

#include <memory>
#include <string>

namespace rt {
class AudioClip;
class AudioSource;
} // namespace rt

namespace game {

class EventBlock final : public rt::Component {
public:
    float blockSize = 1;
    rt::Ref<EventBlock> targetBlock;
    float teleportCooldown = 1;
    rt::TemplateRef teleportEffect;
    std::shared_ptr<rt::AudioClip> teleportSound;
    bool autoAssignTarget = true;
    bool excludeSelf = true;
    bool allowCircularTeleport = true;
    float moveInterval = 0.5f;
    float minMoveDistance = 0.1f, maxMoveDistance = 0.3f;
    bool enableMovement = false;

    void AssignRandomTarget();
    void ReassignRandomTarget() { AssignRandomTarget(); }
    void SetTargetBlock(EventBlock* target);
    EventBlock* GetTargetBlock() const { return targetBlock.get(); }
    bool CanTeleport() const;
    void ManualTeleport(rt::SceneObject* obj);
    rt::Vec3 CalculateSafeTeleportPosition(rt::Vec3 targetBlockPosition) const;
    void StartMovement();
    void StopMovement();
    float lastTeleport() const { return lastTeleportTime; }

    // Over every block of the scene.
    static void AssignAllRandomTargets();
    static void ReassignAllRandomTargets();
    static std::string GetTeleportNetworkInfo();

protected:
    void OnStart() override;
    void TriggerBegin(rt::Collider& other) override;
    void WhenDestroyed() override;

private:
    void TeleportObject(rt::SceneObject& obj, const std::string& objectType);
    rt::Routine Jitter();

    rt::RoutineHandle movementCoroutine;
    rt::Ref<rt::AudioSource> audioSource;
    float lastTeleportTime = 0;
};

} // namespace game
