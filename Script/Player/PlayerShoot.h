#pragma once
// Fires bullets the way the player faces while shooting is enabled (the bully
// fish event), with a cooldown between shots.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Input/Gamepad.h"

#include <memory>

namespace rt {
class AudioClip;
class AudioSource;
} // namespace rt

namespace game {

class PlayerController;

class PlayerShoot final : public rt::Component {
public:
    // The pad's face button that shoots (the right one; the bottom one sprints).
    static constexpr rt::GamepadButton kPadShootButton = rt::GamepadButton::B;

    rt::TemplateRef bulletPrefab;
    float bulletSpeed = 10;
    float shootingCooldown = 0.3f;
    std::shared_ptr<rt::AudioClip> shootSound;
    float shootVolume = 1;
    rt::Ref<rt::SceneObject> shootingButton;

    bool CanShoot() const { return canShoot; }
    void HandleShootingInput();
    void UpdateShootingButtonVisibility();
    void EnableShooting();
    void DisableShooting();
    void OnShootButtonPressed();
    float LastShootTime() const { return lastShootTime; }

protected:
    void OnStart() override;

private:
    rt::Vec2 ShotDirection() const;
    void Shoot(rt::Vec2 direction);

    float lastShootTime = 0;
    rt::Ref<PlayerController> playerController;
    rt::Ref<rt::AudioSource> audioSource;
    bool canShoot = false;
};

} // namespace game
