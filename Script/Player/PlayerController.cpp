/*
 * Turns input into the motion of the player's fish and keeps its growth, lives and short
 * invincibility after a hit. Each frame one input reader writes a direction into movement, a
 * gamepad may then replace it, and the physics step turns it into a velocity. Contacts with fish
 * are passed to the Referee unless the player is locked or invincible. Growth and life changes
 * update the state first and then tell the HUD, so the display reads the new values.
 */
#include "Script/Player/PlayerController.h"

#include "Runtime/Animation/AnimationController.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Collision.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/Joystick.h"
#include "Script/Fish/Fish.h"
#include "Script/FloatingText/FloatingTextManager.h"
#include "Script/Haptics/HarmRumble.h"
#include "Script/Player/PlayerShoot.h"
#include "Script/Shared/EventState.h"
#include "Script/Shared/Hud.h"
#include "Script/Shared/PlayerLock.h"
#include "Script/Shared/Referee.h"

#include <algorithm>
#include <cmath>

namespace game {

// ---- start-up --------------------------------------------------------------

void PlayerController::OnStart() {
    // A missing body, sprite renderer or audio source is added here, so the scene need not supply
    // them. The camera, event state and shooting component are only looked up and may stay empty,
    // which is why later code tests them.
    animator = GetComponent<rt::AnimationController>();
    rt::PhysicsBody* body = GetComponent<rt::PhysicsBody>();
    if (!body)
        body = &object().AddComponent<rt::PhysicsBody>();
    body->SetGravityScale(0);
    rb = body;
    rt::Vec3 p = transform().position();
    transform().SetPosition(rt::Vec3{p.x, p.y, 0});
    transform().SetLocalScale({size, size, size});
    // Remembered once as the base for ApplySpeedBoost and RestoreOriginalSpeed, so it has to be
    // taken before either of them runs.
    originalMoveSpeed = moveSpeed;
    eventManager = rt::FindFirst<EventState>();
    mainCamera = rt::Camera::Main();
    if (!mainCamera)
        mainCamera = rt::FindFirst<rt::Camera>();
    spriteRenderer = GetComponent<rt::SpriteRenderer>();
    if (!spriteRenderer)
        spriteRenderer = &object().AddComponent<rt::SpriteRenderer>();
    audioSource = GetComponent<rt::AudioSource>();
    if (!audioSource)
        audioSource = &object().AddComponent<rt::AudioSource>();
    // The counters start from zero but level keeps the scene's value, and the picture is chosen to
    // match it.
    baseFishCountForLevel = 0;
    fishEatenCount = 0;
    ShowPictureForLevel();
    playerShoot = GetComponent<PlayerShoot>();
    if (!playerShoot)
        playerShoot = rt::FindFirst<PlayerShoot>();
}

// ---- growth and levels -----------------------------------------------------

void PlayerController::ApplyScaleWithOffset() {
    // The offset is added to the scale only; size stays the plain growth value.
    transform().SetLocalScale({size + offset.x, size + offset.y, size + offset.z});
}

// Called once per fish eaten, since it adds one to the count whatever the amount. With 5 fish per
// level the fifth fish gives gained = 1 and moves the base from 0 to 5, so the next level comes at
// 10.
void PlayerController::IncreaseSize(float amount) {
    size += amount;
    ApplyScaleWithOffset();
    fishEatenCount += 1;
    if (fishEatenCount >= baseFishCountForLevel) {
        // A count of 0 would divide by zero, and a negative one never gives a positive gain, so
        // neither raises the level.
        int gained = fishPerLevel != 0 ? (fishEatenCount - baseFishCountForLevel) / fishPerLevel : 0;
        if (gained >= 1) {
            int old = level;
            // The base moves by whole levels, not to the current count, so surplus fish still
            // count towards the next level. It must move before the HUD asks for progress.
            baseFishCountForLevel += gained * fishPerLevel;
            level = old + gained;
            CheckAndUpdateSprite(old, level);
            if (auto* gm = rt::FindFirst<Referee>())
                gm->PlayLevelUpSound();
            if (auto* ft = rt::FindFirst<FloatingTextManager>()) {
                ft->ShowStringText("Level Up", transform().position());
                rt::Log::Info("玩家升级到{0}级，显示Level Up跳字（已吃{1}条鱼）", level, fishEatenCount);
            }
            if (Hud* ui = Hud::Instance()) {
                ui->UpdateLevelDisplay();
                ui->UpdateProgressDisplay();
            }
        }
    }
    if (Hud* ui = Hud::Instance())
        ui->UpdateProgressDisplay();
}

int PlayerController::GetFishNeededForNextLevel() const {
    int d = fishEatenCount - baseFishCountForLevel;
    // The base may be set ahead of the count; until it is reached, the gap itself is what remains.
    if (d < 0)
        return -d;
    // Without a positive count no level is ever gained: nothing to count down.
    if (fishPerLevel <= 0)
        return 0;
    // With 5 per level, 3 fish past the base leave 2, and none past it leave a full 5.
    return fishPerLevel - d % fishPerLevel;
}

float PlayerController::GetUpgradeProgress() const {
    int d = fishEatenCount - baseFishCountForLevel;
    if (d < 0 || fishPerLevel <= 0)
        return 0;
    // The result is a percentage, not a fraction: 3 of 5 fish give 60.
    float p = static_cast<float>(d % fishPerLevel) / static_cast<float>(fishPerLevel) * 100.0f;
    return std::clamp(p, 0.0f, 100.0f);
}

void PlayerController::SetPicture(const std::shared_ptr<rt::Sprite>& sprite) {
    if (auto* sr = spriteRenderer.get())
        sr->sprite = sprite;
}

void PlayerController::ShowPictureForLevel() {
    if (!spriteRenderer)
        return;
    // A missing picture falls back to the next lower one, so level 4 without its own sprite shows
    // the level 3 sprite if there is one.
    if (level > 3 && level4Sprite)
        SetPicture(level4Sprite);
    else if (level > 2 && level3Sprite)
        SetPicture(level3Sprite);
    else if (defaultSprite)
        SetPicture(defaultSprite);
}

// Compares the old and new level so that each change happens when its threshold is crossed, not
// again on every later level. Going from 1 to 2 only enlarges the offset; going from 2 to 3 also
// changes the picture and sets the animator's flag.
void PlayerController::CheckAndUpdateSprite(int oldLevel, int newLevel) {
    if (!spriteRenderer)
        return;
    if (oldLevel < 2 && newLevel > 1) {
        offset = {0.1f, 0.1f, 0};
        ApplyScaleWithOffset();
    }
    if (oldLevel <= 2 && newLevel >= 3) {
        // Without the sprite the animator flag and offset are left alone too, so the three stay in
        // step.
        if (!level3Sprite)
            return;
        SetPicture(level3Sprite);
        if (auto* a = animator.get())
            a->SetBool("is3", true);
        offset = {0.1f, 0.1f, 0};
        ApplyScaleWithOffset();
    } else if (oldLevel <= 3 && newLevel >= 4 && level4Sprite) {
        SetPicture(level4Sprite);
        if (auto* a = animator.get())
            a->SetBool("is4", true);
        offset = {0.15f, 0.15f, 0};
        ApplyScaleWithOffset();
    }
}

// ---- lives and invincibility -----------------------------------------------

void PlayerController::RefreshLivesDisplay() {
    if (Hud* ui = Hud::Instance())
        ui->UpdateLivesDisplay();
}

// A hit counts only if the player is not invincible and still has a life, or is in forgiving mode.
// The second test also keeps GameOver from being called again by hits that arrive at zero lives.
void PlayerController::LoseLife(LifeLossCause cause) {
    if (isInvincible) {
        rt::Log::Info("玩家处于无敌状态，忽略伤害");
        return;
    }
    if (lives <= 0 && !forgivingMode)
        return;
    lastLifeLoss = cause;
    livesLostCount += 1;
    // Forgiving mode gets here with zero lives as well: the hit is counted and shown, but lives
    // never drops below zero.
    if (lives > 0) {
        lives -= 1;
        rt::Log::Info("生命减少！剩余生命: {0}", lives);
    }
    // Started before the sounds and GameOver, so a second hit in the same step is already ignored.
    StartInvincibility();
    Referee* gm = rt::FindFirst<Referee>();
    if (gm)
        gm->PlayHitSound();
    HarmRumble::LifeLost();
    RefreshLivesDisplay();
    if (lives <= 0 && gm) {
        if (forgivingMode)
            rt::Log::Info("宽容模式：生命已用完，游戏继续");
        else
            gm->GameOver();
    }
}

// There is no upper limit on lives.
void PlayerController::GainLife() {
    lives += 1;
    rt::Log::Info("生命增加！当前生命: {0}", lives);
    RefreshLivesDisplay();
}

void PlayerController::ResetLives() {
    lives = 3;
    rt::Log::Info("生命重置！当前生命: {0}", 3);
    RefreshLivesDisplay();
}

// Puts growth, lives and motion back to their starting values within the same scene. The steering
// mode and its toggle count are kept, so a reset does not look like a new choice to
// ControlModeKeeper.
void PlayerController::ResetPlayerState() {
    lives = 3;
    level = 1;
    size = 1;
    baseFishCountForLevel = 0;
    fishEatenCount = 0;
    livesLostCount = 0;
    transform().SetLocalScale({1, 1, 1});
    movementInverted = false;
    isHighSpeedPressed = false;
    movement = {};
    facingRight = true;
    if (auto* sr = spriteRenderer.get())
        sr->flipX = false;
    // Clearing the flag also lets a running InvincibilityFlash leave its loop at its next check.
    EndInvincibility();
    ShowPictureForLevel();
    rt::Log::Info("玩家状态已重置");
    if (Hud* ui = Hud::Instance()) {
        ui->UpdateLevelDisplay();
        ui->UpdateProgressDisplay();
        ui->UpdateLivesDisplay();
    }
}

// The flag is set before the routine starts, because the flash loop runs only while it is true.
// EveryFrame counts the timer down and clears the flag.
void PlayerController::StartInvincibility() {
    isInvincible = true;
    invincibilityTimer = invincibilityTime;
    StartRoutine(InvincibilityFlash());
    rt::Log::Info("开始无敌状态，持续时间: {0}秒", invincibilityTime);
}

void PlayerController::EndInvincibility() {
    isInvincible = false;
    invincibilityTimer = 0;
    if (auto* sr = spriteRenderer.get())
        sr->color = rt::Color::White();
    rt::Log::Info("无敌状态已强制结束");
}

rt::Routine PlayerController::InvincibilityFlash() {
    if (!spriteRenderer)
        co_return;
    rt::Color saved = spriteRenderer->color;
    const rt::Color flash{1, 0.3f, 0.3f, 0.8f};
    // One pass takes 0.2 s tinted and 0.2 s plain. The flag is read only between passes, so the
    // routine can outlast the invincibility by part of a pass.
    while (isInvincible)
        co_await StartRoutine(FlashEffect(flash, 0.2f, 0.2f, 1));
    if (auto* sr = spriteRenderer.get())
        sr->color = saved;
}

rt::Routine PlayerController::FlashEffect(rt::Color flashColor, float flashDuration, float flashInterval,
                                          int flashCount) {
    if (!spriteRenderer)
        co_return;
    rt::Color saved = spriteRenderer->color;
    for (int i = 0; i < flashCount; ++i) {
        // The renderer is fetched again after each wait, as it may be gone by the time the routine
        // resumes.
        if (auto* sr = spriteRenderer.get())
            sr->color = flashColor;
        co_await rt::WaitSeconds(flashDuration);
        if (auto* sr = spriteRenderer.get())
            sr->color = saved;
        co_await rt::WaitSeconds(flashInterval);
    }
    if (auto* sr = spriteRenderer.get())
        sr->color = saved;
}

// Searches the scene on each call; with no PlayerLock present the player counts as free.
bool PlayerController::IsPlayerLocked() const {
    const PlayerLock* big = rt::FindFirst<PlayerLock>();
    return big && big->isPlayerLocked;
}

// ---- frame and physics -----------------------------------------------------

void PlayerController::EveryFrame() {
    if (isInvincible) {
        invincibilityTimer -= rt::Time::deltaTime();
        if (invincibilityTimer <= 0) {
            isInvincible = false;
            if (auto* sr = spriteRenderer.get())
                sr->color = rt::Color::White();
            rt::Log::Info("无敌状态结束");
        }
    }
    // The toggle comes before the readers, so the new mode already steers in this frame.
    if (rt::Input::GetKeyDown(controlModeToggleKey) && !useJoystickControl)
        ToggleControlMode();
    if (auto* shoot = playerShoot.get())
        shoot->HandleShootingInput();
    if (useJoystickControl)
        ReadJoystick();
    else if (useMouseControl)
        ReadPointer();
    else
        ReadKeyboard();
    // Has to follow the other readers: it replaces their movement while the stick is pushed, and
    // afterwards inspects it to see whether they have taken over.
    ReadGamepad();
    if (auto* shoot = playerShoot.get())
        shoot->UpdateShootingButtonVisibility();
    UpdateHighSpeedButtonVisibility();
}

void PlayerController::ReadJoystick() {
    rt::Joystick* stick = fixedJoystick.get();
    if (!stick) {
        movement = {};
        return;
    }
    rt::Vec2 v{stick->Horizontal(), stick->Vertical()};
    float length = v.Length();
    // Below 0.1 the stick counts as centred. Beyond that only its direction matters: (0.3, 0.4)
    // has length 0.5 and becomes (0.6, 0.8).
    movement = length < 0.1f ? rt::Vec2{} : v / length;
}

void PlayerController::ReadPointer() {
    rt::Camera* cam = mainCamera.get();
    if (!cam)
        return;
    rt::Vec2 screen = rt::Input::pointerPosition();
    // A perspective camera needs the distance to the fish's plane to place the pointer in the
    // world; an orthographic one gives the same x and y at any depth.
    float depth =
        cam->orthographic ? 0.0f : std::fabs(cam->transform().position().z - transform().position().z);
    rt::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
    rt::Vec2 body = rb ? rb->position() : transform().position().xy();
    rt::Vec2 delta = world.xy() - body;
    float distance = delta.Length();
    // Inside the stop distance the fish rests instead of jittering around the pointer. The second
    // test prevents a division by zero when the stop distance is set to 0.
    movement = (distance > mouseStopDistance && distance > 0.00001f) ? delta / distance : rt::Vec2{};
}

void PlayerController::ReadKeyboard() {
    // WASD and the arrow keys; D and S win over A and W when both are held.
    rt::Vec2 m;
    if (rt::Input::GetKey(rt::Key::A) || rt::Input::GetKey(rt::Key::LeftArrow))
        m.x = -1;
    if (rt::Input::GetKey(rt::Key::D) || rt::Input::GetKey(rt::Key::RightArrow))
        m.x = 1;
    if (rt::Input::GetKey(rt::Key::W) || rt::Input::GetKey(rt::Key::UpArrow))
        m.y = 1;
    if (rt::Input::GetKey(rt::Key::S) || rt::Input::GetKey(rt::Key::DownArrow))
        m.y = -1;
    // Normalizing keeps diagonals from being faster: (1, 1) becomes about (0.71, 0.71).
    if (m.Length() > 0.1f)
        m = m.Normalized();
    movement = m;
}

void PlayerController::ReadGamepad() {
    padSprint = rt::Gamepad::GetButton(kPadSprintButton);
    const rt::Vec2 stick = rt::Gamepad::leftStick();
    const rt::Vec2 pointer = rt::Input::pointerPosition();
    if (stick.SqrLength() > 0) {
        padSteering = true;
        // Updated for as long as the stick is pushed, so mouse travel is measured from where the
        // pointer was when the stick was let go.
        padPointerAt = pointer;
        movement = stick.Normalized(); // full speed in the stick's direction, as on screen
        return;
    }
    if (!padSteering)
        return;
    // A centred pad stops the fish, until the mouse moves, a key steers or a finger
    // takes the stick: a resting mouse must not pull the fish back to it.
    const bool pointerSteers = !useJoystickControl && useMouseControl;
    // With the mouse steering, movement is non-zero whenever the pointer is away from the fish, so
    // it cannot show intent. A click or more than 2 units of travel does: (1, 1) gives 2 and is
    // ignored, (3, 0) gives 9 and takes over. In the other modes any movement read this frame is
    // enough.
    const bool otherInput =
        pointerSteers ? (pointer - padPointerAt).SqrLength() > 4 || rt::Input::GetPointerButtonDown(0)
                      : movement.SqrLength() > 0;
    if (otherInput)
        padSteering = false;
    else
        movement = {};
}

void PlayerController::PhysicsStep() {
    rt::PhysicsBody* body = rb.get();
    if (!body)
        return;
    // The velocity is zeroed on each step, so nothing that pushed the body in between carries it
    // on. Bounds and facing are skipped as well.
    if (isStuttering) {
        body->SetVelocity({});
        return;
    }
    float speed = useJoystickControl ? (isHighSpeedPressed ? joystickHighSpeed : joystickMoveSpeed)
                                     : (useMouseControl ? mouseFollowSpeed : moveSpeed);
    // The pad uses the joystick speeds whatever mode is set, and sprints with either its own
    // button or the on-screen one.
    if (padSteering)
        speed = (isHighSpeedPressed || padSprint) ? joystickHighSpeed : joystickMoveSpeed;
    speed *= steeringSensitivity;
    // Inversion is applied here and to the facing below, so movement itself keeps the raw input
    // that movementDirection returns.
    rt::Vec2 direction = movementInverted ? -movement : movement;
    body->SetVelocity(direction * speed);
    if (useMovementBounds) {
        rt::Vec2 p = body->position();
        // std::clamp needs each minimum to be no greater than its maximum. PlayAreaView rewrites
        // minY and maxY each frame for the player it refers to.
        body->SetPosition({std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY)});
    }
    rt::Vec3 p = transform().position();
    if (p.z != 0)
        transform().SetPosition(rt::Vec3{p.x, p.y, 0});
    if (auto* sr = spriteRenderer.get()) {
        float x = movementInverted ? -movement.x : movement.x;
        // A mostly vertical course, with x within 0.1 of zero, keeps the last facing, so the fish
        // does not flicker between sides.
        if (x > 0.1f) {
            sr->flipX = true;
            facingRight = true;
        } else if (x < -0.1f) {
            sr->flipX = false;
            facingRight = false;
        }
    }
}

// ---- contacts --------------------------------------------------------------

void PlayerController::TriggerBegin(rt::Collider& other) {
    Fish* fish = other.object().GetComponent<Fish>();
    if (!fish)
        return;
    // An ignored contact is not stored for later, and it is dropped whatever the fish's size,
    // because only the Referee decides the outcome.
    if (IsPlayerLocked()) {
        rt::Log::Info("玩家被锁定期间，忽略碰撞，不减少生命");
        return;
    }
    if (isInvincible) {
        rt::Log::Info("玩家处于无敌状态，忽略碰撞伤害");
        return;
    }
    if (auto* gm = rt::FindFirst<Referee>())
        gm->HandleFishCollision(*this, *fish);
}

// The counterpart of TriggerBegin for solid colliders; both apply the same conditions, so a change
// to one belongs in the other.
void PlayerController::ContactBegin(const rt::Collision& contact) {
    rt::SceneObject* other = contact.otherObject.get();
    Fish* fish = other ? other->GetComponent<Fish>() : nullptr;
    if (!fish || IsPlayerLocked() || isInvincible)
        return;
    if (auto* gm = rt::FindFirst<Referee>())
        gm->HandleFishCollision(*this, *fish);
}

// ---- steering settings -----------------------------------------------------

std::string PlayerController::ControlModeNote(bool mouse) const {
    // Returns an empty string when the player cannot shoot, so callers can append the note without
    // testing it.
    PlayerShoot* shoot = playerShoot.get();
    if (!shoot || !shoot->CanShoot())
        return "";
    EventState* em = eventManager.get();
    if (em && em->activeType == GameEventType::BullyFishEvent)
        return mouse ? " 射击：鼠标左键射击，方向根据鼠标位置自动调整" : " 射击：A/D键控制朝向，空格键射击";
    return mouse ? " 射击：鼠标左键向左，右键向右" : " 射击：A键向左，D键向右";
}

void PlayerController::SetControlMode(bool useMouse) {
    useMouseControl = useMouse;
    // Cleared so that a direction from the old device does not steer on under the new one.
    movement = {};
    rt::Log::Info(std::string("控制模式设置为: ") + (useMouse ? "鼠标控制" : "键盘控制") +
                  ControlModeNote(useMouse));
    UpdateHighSpeedButtonVisibility();
}

void PlayerController::ToggleControlMode() {
    useMouseControl = !useMouseControl;
    // ControlModeKeeper compares this count with the one it last saw, which is how it tells a key
    // press from a call to SetControlMode.
    ++controlModeToggleCount;
    movement = {};
    rt::Log::Info(std::string("控制模式切换为: ") + (useMouseControl ? "鼠标控制" : "键盘控制") +
                  ControlModeNote(useMouseControl));
}

void PlayerController::UpdateHighSpeedButtonVisibility() {
    if (rt::SceneObject* button = highSpeedButton.get())
        if (button->activeSelf() != useJoystickControl)
            button->SetActive(useJoystickControl);
}

// Presses count only in joystick mode, but a release always clears the flag, so a mode change
// during a press cannot leave the sprint on.
void PlayerController::OnHighSpeedButtonDown() {
    if (useJoystickControl)
        isHighSpeedPressed = true;
}

void PlayerController::SetMovementBounds(bool enabled, float minX_, float maxX_, float minY_, float maxY_) {
    minX = minX_;
    maxX = maxX_;
    minY = minY_;
    maxY = maxY_;
    useMovementBounds = enabled;
}

void PlayerController::ApplySpeedBoost() {
    // Multiplies the remembered base, not the current speed, so repeated boosts do not add up: 5
    // becomes 6.5 however often this is called.
    moveSpeed = originalMoveSpeed * speedBoostMultiplier;
    rt::Log::Info("Speed boost applied! Speed: {0}", moveSpeed);
}

void PlayerController::RestoreOriginalSpeed() {
    moveSpeed = originalMoveSpeed;
    rt::Log::Info("Speed restored! Speed: {0}", moveSpeed);
}

void PlayerController::SetMovementInverted(bool inverted) {
    movementInverted = inverted;
    rt::Log::Info("Movement inverted: {0}", inverted);
}

void PlayerController::SetStutter(bool stuttering) {
    isStuttering = stuttering;
    rt::Log::Info("玩家卡顿状态: {0}", stuttering);
}

void PlayerController::SetCurrentForce(rt::Vec2 force) {
    currentForce = force;
    // The force is stored in either case; the threshold only keeps near-zero forces out of the
    // log.
    if (force.SqrLength() >= 1e-10f)
        rt::Log::Info("玩家洋流力设置: {0}", force);
}

// Holds only until the fish steers sideways, when PhysicsStep sets the facing from the movement
// again.
void PlayerController::SetFacingDirection(bool right) {
    if (right == facingRight)
        return;
    facingRight = right;
    if (auto* sr = spriteRenderer.get())
        sr->flipX = right;
    rt::Log::Info(std::string("朝向改变为: ") + (right ? "右" : "左"));
}

// Without an event state in the scene the answer is false.
bool PlayerController::IsBullyFishEventActive() {
    EventState* em = eventManager.get();
    if (!em)
        return false;
    if (em->activeType != lastEventType)
        lastEventType = em->activeType;
    return em->activeType == GameEventType::BullyFishEvent;
}

} // namespace game
