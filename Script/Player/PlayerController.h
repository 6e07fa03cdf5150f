#pragma once
// The player's fish: level and growth, lives and invincibility, and steering by
// joystick, pointer or keyboard.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Key.h"
#include "Script/Shared/GameEventType.h"
#include "Script/Shared/PlayerFish.h"

#include <memory>
#include <string>
#include <tuple>

namespace rt {
class PhysicsBody;
class SpriteRenderer;
class AudioSource;
class AnimationController;
class Camera;
class Joystick;
class Sprite;
} // namespace rt

namespace game {

class EventState;
class PlayerShoot;

class PlayerController final : public PlayerFish {
public:
    using IndexedBases = std::tuple<PlayerFish>; // level and size are its
    // Scene-configured state and growth.
    int fishPerLevel = 5;
    int baseFishCountForLevel = 0;
    int fishEatenCount = 0;
    int lives = 3;
    // Hits that cost a life in this scene (they go on counting at zero in forgiving
    // mode): the records keep the fewest a level was completed with.
    int livesLostCount = 0;
    rt::Ref<rt::Joystick> fixedJoystick;
    float moveSpeed = 5;
    float speedBoostMultiplier = 1.3f;
    bool useMovementBounds = false;
    float minX = -10, maxX = 10, minY = -10, maxY = 10;
    // Has no effect on steering while useJoystickControl is set; with both flags off the keyboard
    // steers.
    bool useMouseControl = false;
    bool useJoystickControl = false;
    float mouseFollowSpeed = 8;
    // In world units, measured from the body to the pointer.
    float mouseStopDistance = 0.1f;
    float joystickMoveSpeed = 5;
    rt::Ref<rt::SceneObject> highSpeedButton;
    float joystickHighSpeed = 8;
    // PlayerShoot aims by this as well, so changing it turns the next shot.
    bool facingRight = true;
    // Each may be empty; the code then keeps or falls back to another picture.
    std::shared_ptr<rt::Sprite> level3Sprite, level4Sprite, defaultSprite;
    float invincibilityTime = 0.8f;
    // Added to size for the scale, and replaced by larger values as levels are crossed.
    rt::Vec3 offset{0.05f, 0.05f, 0};
    // The key that switches between mouse and keyboard control.
    rt::Key controlModeToggleKey = rt::Key::M;
    // Player options: a factor on every steering speed (1 = the speeds above), and
    // lives that never run out (a hit still shows, the game goes on at 0).
    float steeringSensitivity = 1;
    bool forgivingMode = false;
    // A pad's left stick steers like the on-screen stick; this button sprints.
    static constexpr rt::GamepadButton kPadSprintButton = rt::GamepadButton::A;

    void IncreaseSize(float amount);
    float GetUpgradeProgress() const;
    int GetFishNeededForNextLevel() const;
    float GetSizeNeededForNextLevel() const { return static_cast<float>(GetFishNeededForNextLevel()); }
    int GetLives() const { return lives; }
    void LoseLife(LifeLossCause cause = LifeLossCause::Fish) override;
    // What took the last life lost (a bigger fish until something else does).
    LifeLossCause lastLifeLossCause() const { return lastLifeLoss; }
    void GainLife();
    void ResetLives();
    void ResetPlayerState();
    bool IsInvincible() const { return isInvincible; }
    float GetRemainingInvincibilityTime() const { return isInvincible ? invincibilityTimer : 0; }
    void EndInvincibility();
    bool IsPlayerLocked() const;

    // Steering.
    void SetControlMode(bool useMouse);
    bool IsUsingMouseControl() const { return useMouseControl; }
    // How often the player switched steering with the toggle key in this scene: only
    // that is a choice to keep, not a mode set by the scene or by code.
    int controlModeToggles() const { return controlModeToggleCount; }
    void OnHighSpeedButtonDown();
    void OnHighSpeedButtonUp() { isHighSpeedPressed = false; }
    void SetMovementBounds(bool enabled, float minX, float maxX, float minY, float maxY);
    void ApplySpeedBoost();
    void RestoreOriginalSpeed();
    void SetMovementInverted(bool inverted);
    bool IsMovementInverted() const { return movementInverted; }
    void SetStutter(bool stuttering);
    bool IsStuttering() const { return isStuttering; }
    void SetCurrentForce(rt::Vec2 force);
    void ClearCurrentForce() { currentForce = {}; }
    rt::Vec2 GetCurrentForce() const { return currentForce; }
    void SetFacingDirection(bool right);
    bool IsBullyFishEventActive();
    rt::Vec2 movementDirection() const { return movement; }

protected:
    void OnStart() override;
    void EveryFrame() override;
    void PhysicsStep() override;
    void TriggerBegin(rt::Collider& other) override;
    void ContactBegin(const rt::Collision& contact) override;

private:
    void ApplyScaleWithOffset();
    void ShowPictureForLevel();
    void CheckAndUpdateSprite(int oldLevel, int newLevel);
    void StartInvincibility();
    rt::Routine InvincibilityFlash();
    rt::Routine FlashEffect(rt::Color flashColor, float flashDuration, float flashInterval, int flashCount);
    void ReadJoystick();
    void ReadPointer();
    void ReadKeyboard();
    void ReadGamepad();
    void ToggleControlMode();
    std::string ControlModeNote(bool mouse) const;
    void UpdateHighSpeedButtonVisibility();
    void RefreshLivesDisplay();
    void SetPicture(const std::shared_ptr<rt::Sprite>& sprite);

    rt::Ref<rt::PhysicsBody> rb;
    rt::Vec2 movement;
    rt::Ref<EventState> eventManager;
    float originalMoveSpeed = 0;
    rt::Ref<rt::Camera> mainCamera;
    bool movementInverted = false;
    rt::Ref<rt::SpriteRenderer> spriteRenderer;
    rt::Vec2 currentForce;
    rt::Ref<rt::AudioSource> audioSource;
    bool isStuttering = false;
    int controlModeToggleCount = 0;
    LifeLossCause lastLifeLoss = LifeLossCause::Fish;
    GameEventType lastEventType = GameEventType::None;
    bool isHighSpeedPressed = false;
    bool isInvincible = false;
    // Seconds left, counted down in EveryFrame; meaningful only while isInvincible is set.
    float invincibilityTimer = 0;
    rt::Ref<rt::AnimationController> animator;
    rt::Ref<PlayerShoot> playerShoot;
    // The pad steers from its first push until other input takes over again.
    bool padSteering = false;
    // Read anew each frame, but affects the speed only while padSteering holds.
    bool padSprint = false;
    // Pointer position at the last stick push, the reference for noticing that the mouse has
    // moved.
    rt::Vec2 padPointerAt;
};

} // namespace game
