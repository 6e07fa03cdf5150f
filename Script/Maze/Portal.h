#pragma once
// A level device that moves the player (only the object tagged "Player") at once to
// its exit point, then rests for a short cooldown shown by its colour. Fish and
// bullets pass through.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"

#include <memory>

namespace rt {
class AudioClip;
class AudioSource;
class SpriteRenderer;
class Transform;
} // namespace rt

namespace game {

class Portal final : public rt::Component {
public:
    static constexpr const char* kTempExitPointName = "TempExitPoint";

    rt::Ref<rt::SceneObject> exitPoint;
    bool isActive = true;
    float cooldownTime = 1;
    rt::Color activeColor{0, 1, 1, 1};
    rt::Color cooldownColor{0.5f, 0.5f, 0.5f, 1};
    float portalSize = 1;
    std::shared_ptr<rt::AudioClip> teleportSound;
    float soundVolume = 0.7f;
    // A burst shown where the player leaves and where it arrives (removed by the scene).
    rt::TemplateRef teleportEffect;
    float effectSeconds = 1;

    void SetActive(bool active);
    void SetExitPoint(rt::SceneObject* newExitPoint);
    // Moves the portal's own "TempExitPoint" there (made on the first call); an exit
    // the scene set is never moved: the portal then switches to its own point.
    void SetExitPoint(rt::Vec3 position);
    void ResetPortal();
    bool IsAvailable() const { return isActive && !isOnCooldown && exitPoint; }
    float GetRemainingCooldown() const { return isOnCooldown ? cooldownTimer : 0; }
    bool IsOnCooldown() const { return isOnCooldown; }

protected:
    void OnStart() override;
    void EveryFrame() override;
    void TriggerBegin(rt::Collider& other) override;
    void ContactBegin(const rt::Collision& contact) override;

private:
    void TryTeleport(rt::SceneObject& player);
    void Teleport(rt::SceneObject& player);
    void UpdateColor();
    void ShowEffect(rt::Vec3 at);

    bool isOnCooldown = false;
    float cooldownTimer = 0;
    rt::Ref<rt::SpriteRenderer> spriteRenderer;
    rt::Ref<rt::AudioSource> audioSource;
    rt::Ref<rt::SceneObject> ownExitPoint; // the "TempExitPoint" this portal made
};

} // namespace game
