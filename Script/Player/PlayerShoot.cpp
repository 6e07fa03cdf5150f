/*
 * Turns a key press, pointer click, pad button or on-screen button into a projectile sent left or
 * right. HandleShootingInput and OnShootButtonPressed test the same gates (shooting enabled, time
 * running, cooldown over) before Shoot creates the bullet and restarts the cooldown they share.
 * Shooting starts disabled, so EnableShooting must come first; it and DisableShooting also refresh
 * the button that shows only in joystick mode.
 */
#include "Script/Player/PlayerShoot.h"

#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Input.h"
#include "Script/Player/PlayerController.h"
#include "Script/Shared/Projectile.h"

namespace game {

void PlayerShoot::OnStart() {
    playerController = GetComponent<PlayerController>();
    if (!playerController)
        playerController = rt::FindFirst<PlayerController>();
    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource)
        audioSource = &object().AddComponent<rt::AudioSource>();
}

// Shots are purely horizontal. A missing controller would give left, but both callers check for
// one first.
rt::Vec2 PlayerShoot::ShotDirection() const {
    PlayerController* p = playerController.get();
    return (p && p->facingRight) ? rt::Vec2{1, 0} : rt::Vec2{-1, 0};
}

void PlayerShoot::HandleShootingInput() {
    // While time stands still the keys, clicks and pad buttons belong to the panels
    // (pause, game over): a click on "resume" must not leave a bullet behind.
    if (!canShoot || rt::Time::timeScale() <= 0)
        return;
    // With the default cooldown of 0.3, a shot at 10.0 s blocks the next until 10.3 s.
    if (rt::Time::time() - lastShootTime < shootingCooldown)
        return;
    PlayerController* p = playerController.get();
    if (!p)
        return;
    // A pad's shoot button works in every control mode.
    if (rt::Gamepad::GetButtonDown(kPadShootButton)) {
        Shoot(ShotDirection());
        return;
    }
    // In joystick mode shots come through OnShootButtonPressed, so keys and clicks are ignored
    // here.
    if (p->useJoystickControl)
        return;
    rt::Vec2 direction = ShotDirection();
    // A click the UI took (the pause button) is not a shot.
    bool fired = p->useMouseControl ? rt::Input::GetPointerButtonDown(0) && !rt::Input::pointerOverUI()
                                    : rt::Input::GetKeyDown(rt::Key::Space);
    if (fired)
        Shoot(direction);
}

// Repeats the pause and cooldown checks because this path does not pass through
// HandleShootingInput.
void PlayerShoot::OnShootButtonPressed() {
    PlayerController* p = playerController.get();
    if (!canShoot || !p || !p->useJoystickControl || rt::Time::timeScale() <= 0)
        return;
    if (rt::Time::time() - lastShootTime < shootingCooldown)
        return;
    Shoot(ShotDirection());
}

void PlayerShoot::Shoot(rt::Vec2 direction) {
    // Leaving here keeps lastShootTime as it was: without a prefab there is no sound and no
    // cooldown.
    if (!bulletPrefab)
        return;
    if (shootSound && audioSource)
        audioSource->PlayOneShot(shootSound, shootVolume);
    rt::SceneObject* bullet = rt::Instantiate(*bulletPrefab, transform().position());
    if (bullet)
        if (auto* b = bullet->GetComponent<Projectile>())
            b->SetDirection(direction);
    lastShootTime = rt::Time::time();
    rt::Log::Info("Shot bullet in direction: {0}", direction);
}

void PlayerShoot::UpdateShootingButtonVisibility() {
    rt::SceneObject* button = shootingButton.get();
    PlayerController* p = playerController.get();
    if (!button || !p)
        return;
    bool visible = canShoot && p->useJoystickControl;
    if (button->activeSelf() != visible)
        button->SetActive(visible);
}

void PlayerShoot::EnableShooting() {
    canShoot = true;
    UpdateShootingButtonVisibility();
}

void PlayerShoot::DisableShooting() {
    canShoot = false;
    UpdateShootingButtonVisibility();
    rt::Log::Info("射击能力已禁用");
}

} // namespace game
