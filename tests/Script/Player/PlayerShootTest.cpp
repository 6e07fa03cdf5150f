/*
 * Fires the shooting component through simulated key, pointer and button input and counts the
 * bullets that appear in the scene. A test builds a shooter with MakeShooter, switches it on with
 * EnableShooting, then sends one press with Pull, which runs the frame in which the press is
 * handled. Bullets counts across the whole scene, so tests that loop over cases clear the scene
 * first. MakeShooter then renews the player and button pointers, which must not be used between
 * the two.
 */
#include "../PlayField.h"

#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Script/Bullet.h"
#include "Script/Player/PlayerShoot.h"

namespace {

enum class Scheme { Keyboard, Mouse, Joystick };
enum class Trigger { Space, LeftClick, Button };

class PlayerShootTest : public gametest::PlayField {
protected:
    // Keyboard control has no flag of its own: it is what remains when both the joystick and the
    // mouse flag are false. The returned shooter is still switched off.
    game::PlayerShoot& MakeShooter(Scheme scheme) {
        player = &MakePlayer();
        player->useJoystickControl = scheme == Scheme::Joystick;
        player->useMouseControl = scheme == Scheme::Mouse;
        auto& shoot = player->object().AddComponent<game::PlayerShoot>();
        shoot.bulletPrefab = gametest::BulletTemplate();
        button = &host.scene().CreateObject("ShootButton");
        // Hidden to begin with, so a button seen later was shown by the shooting component.
        button->SetActive(false);
        shoot.shootingButton = button;
        Seconds(1); // past the first cooldown, counted from time 0
        return shoot;
    }
    // The key or pointer stays down for one frame and is then let go, so a second Pull counts as a
    // new press. The button has no input to hold: its handler is called directly, whatever the
    // scheme.
    void Pull(Trigger trigger, game::PlayerShoot& shoot) {
        switch (trigger) {
        case Trigger::Space:
            rt::Input::PressKey(rt::Key::Space);
            Frames(1);
            rt::Input::ReleaseKey(rt::Key::Space);
            break;
        case Trigger::LeftClick:
            rt::Input::PressPointer(rt::Input::kMouse, {10, 10});
            Frames(1);
            rt::Input::ReleasePointer(rt::Input::kMouse);
            break;
        case Trigger::Button:
            shoot.OnShootButtonPressed();
            Frames(1);
            break;
        }
    }
    std::size_t Bullets() { return host.scene().CountOf<game::Bullet>(); }

    game::PlayerController* player = nullptr;
    rt::SceneObject* button = nullptr;
};

TEST_F(PlayerShootTest, EachSchemeHasItsOwnTrigger) {
    struct Row {
        Scheme scheme;
        Trigger trigger;
        bool fires;
    };
    const Row rows[] = {
        {Scheme::Keyboard, Trigger::Space, true},   {Scheme::Keyboard, Trigger::LeftClick, false},
        {Scheme::Keyboard, Trigger::Button, false}, {Scheme::Mouse, Trigger::LeftClick, true},
        {Scheme::Mouse, Trigger::Space, false},     {Scheme::Joystick, Trigger::Button, true},
        {Scheme::Joystick, Trigger::Space, false},  {Scheme::Joystick, Trigger::LeftClick, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "scheme " << static_cast<int>(r.scheme) << ", trigger "
                                        << static_cast<int>(r.trigger));
        host.scene().Clear();
        game::PlayerShoot& shoot = MakeShooter(r.scheme);
        Pull(r.trigger, shoot);
        EXPECT_EQ(Bullets(), 0u) << "shooting is off outside the bully-fish event";
        // The refused pull above lies only a frame back, so a bullet here also shows that a press
        // made while shooting is off starts no cooldown.
        shoot.EnableShooting();
        Pull(r.trigger, shoot);
        EXPECT_EQ(Bullets(), r.fires ? 1u : 0u);
    }
}

// Presses that belong to the panels or the UI leave no bullet behind.
TEST_F(PlayerShootTest, NoShotWhileTimeStandsStillOrTheUITookTheClick) {
    struct Row {
        const char* what;
        Scheme scheme;
        Trigger trigger;
        bool paused, overUI;
    };
    const Row rows[] = {
        {"Space on the pause panel", Scheme::Keyboard, Trigger::Space, true, false},
        {"a click on the pause panel", Scheme::Mouse, Trigger::LeftClick, true, false},
        {"the stick's button while paused", Scheme::Joystick, Trigger::Button, true, false},
        {"a click on the pause button", Scheme::Mouse, Trigger::LeftClick, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        host.scene().Clear();
        // The previous row may have left time standing still, and MakeShooter needs a running
        // clock to get past the first cooldown.
        rt::Time::SetTimeScale(1);
        game::PlayerShoot& shoot = MakeShooter(r.scheme);
        shoot.EnableShooting();
        // Stopped only after the shooter is ready and enabled, so the pause alone can hold the
        // shot back.
        rt::Time::SetTimeScale(r.paused ? 0.0f : 1.0f);
        if (r.overUI)
            rt::Input::SetPointerOverUI(true); // as the dispatcher marks a press a button took
        Pull(r.trigger, shoot);
        EXPECT_EQ(Bullets(), 0u);
    }
    // The time scale is global and would carry over into later tests.
    rt::Time::SetTimeScale(1);
}

TEST_F(PlayerShootTest, CooldownBetweenShots) {
    // At 0.02 s a frame, 14 frames are 0.28 s and 16 are 0.32 s; the cooldown ends between the
    // two.
    for (auto [gapFrames, shots] : {std::pair{14, 1}, std::pair{16, 2}}) {
        host.scene().Clear();
        game::PlayerShoot& shoot = MakeShooter(Scheme::Keyboard);
        shoot.EnableShooting();
        Pull(Trigger::Space, shoot);
        // One frame less, because the second Pull runs the last frame of the gap itself: 13 + 1 =
        // 14.
        Frames(gapFrames - 1);
        Pull(Trigger::Space, shoot);
        EXPECT_EQ(Bullets(), static_cast<std::size_t>(shots)) << gapFrames * gametest::kStep << " s apart";
    }
}

TEST_F(PlayerShootTest, ShotsGoTheWayThePlayerFaces) {
    game::PlayerShoot& shoot = MakeShooter(Scheme::Keyboard);
    shoot.EnableShooting();
    player->facingRight = false;
    Pull(Trigger::Space, shoot);
    ASSERT_EQ(Bullets(), 1u);
    EXPECT_TRUE(log.Contains("Shot bullet in direction: (-1.00, 0.00)"));
    game::Bullet* bullet = rt::FindFirst<game::Bullet>();
    EXPECT_EQ(bullet->direction(), (rt::Vec2{-1, 0}));
    // The bullet starts at the player's own position and has not moved by the end of the frame
    // that made it.
    EXPECT_EQ(bullet->transform().position().xy(), player->transform().position().xy());
    Frames(1);
    EXPECT_EQ(bullet->GetComponent<rt::PhysicsBody>()->velocity(), (rt::Vec2{-10, 0}));
}

TEST_F(PlayerShootTest, TheButtonShowsOnlyWhileTheStickCanShoot) {
    game::PlayerShoot& shoot = MakeShooter(Scheme::Joystick);
    EXPECT_FALSE(button->activeSelf());
    shoot.EnableShooting();
    EXPECT_TRUE(button->activeSelf());
    shoot.DisableShooting();
    EXPECT_FALSE(button->activeSelf()) << "hidden at once, not at the next frame";
    EXPECT_TRUE(log.Contains("射击能力已禁用"));
    // EnableShooting looks at the scheme when it is called, so a change after setup counts.
    player->useJoystickControl = false;
    shoot.EnableShooting();
    EXPECT_FALSE(button->activeSelf()) << "pointer mode has no button";
}

TEST_F(PlayerShootTest, WithoutABulletTemplateNothingFiresAndNoCooldownStarts) {
    game::PlayerShoot& shoot = MakeShooter(Scheme::Keyboard);
    shoot.bulletPrefab = nullptr;
    shoot.EnableShooting();
    Pull(Trigger::Space, shoot);
    EXPECT_EQ(Bullets(), 0u);
    // The clock is already past one second, so a recorded shot would have left a time above zero.
    EXPECT_EQ(shoot.LastShootTime(), 0.0f);
}

} // namespace
