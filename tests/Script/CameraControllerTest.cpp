/*
 * Steps a camera that follows a player and compares its position with values worked out by hand.
 * Rig builds the screen, player and camera and runs the first frame; After then moves the player,
 * runs one more frame and returns where the camera is. Three tables cover the dead zone, the level
 * bounds and the smoothing, while the single tests cover the frozen axis, start-up and a missing
 * player or camera. Tests that look at position limits turn smoothing off, so a single frame is
 * enough to reach the goal.
 */
#include "Script/CameraController.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A 16:9 screen, a player at the origin and a camera that follows it. The first
// frame starts the controller, which puts the camera on the player.
struct Rig {
    // Declared first and so destroyed last. The pointers below refer to objects in its scene and
    // own nothing.
    rt::Host host;
    rt::SceneObject* player = nullptr;
    rt::Camera* camera = nullptr;
    game::CameraController* follow = nullptr;

    explicit Rig(const std::function<void(game::CameraController&)>& configure = {}, float orthoSize = 5) {
        rt::Screen::SetSize(1280, 720);
        // Made and tagged before the controller is added, because the controller searches for the
        // player as soon as it is added.
        player = &host.scene().CreateObject("Player");
        player->SetTag("Player");
        auto& o = host.scene().CreateObject("Main Camera");
        o.SetTag(rt::Camera::kMainTag);
        camera = &o.AddComponent<rt::Camera>();
        camera->orthographicSize = orthoSize;
        // The caller's settings are in place before the first frame below, so they already count
        // when the camera takes its starting position.
        follow = &o.AddConfigured<game::CameraController>([&](game::CameraController& c) {
            if (configure)
                configure(c);
        });
        host.Frame(0.02f);
    }
    // Moves the player, then runs one frame.
    rt::Vec3 After(rt::Vec2 playerAt, float step = 0.02f) {
        player->transform().SetPosition(playerAt);
        host.Frame(step);
        return camera->transform().position();
    }
};

// Makes the camera reach its goal within a frame, so the expected positions don't depend on speed
// or step.
void Instant(game::CameraController& c) { c.smoothFollow = false; }

// The expected camera position is the one after a single move of the player from the origin to
// target.
struct DeadZoneCase {
    const char* name;
    rt::Vec3 offset;
    rt::Vec2 target;
    rt::Vec2 camera;
};

class CameraDeadZone : public ::testing::TestWithParam<DeadZoneCase> {};

// The camera moves by the overshoot alone. The zone reaches 1.5 to each side, so a target at x = 2
// is 0.5 past it and the camera goes to 0.5; at the corner, (3, -2) gives (1.5, -1).
TEST_P(CameraDeadZone, MovesOnlyOnceTheTargetLeavesTheZone) {
    const DeadZoneCase& c = GetParam();
    Rig rig([&](game::CameraController& cc) {
        Instant(cc);
        // The camera starts at the player plus this. With an offset of (1, 0.5) the zone still
        // surrounds the origin, so a target at x = 2 moves the camera by 0.5, from 1 to 1.5, and y
        // stays at 0.5.
        cc.offset = c.offset;
    });
    rt::Vec3 at = rig.After(c.target);
    EXPECT_NEAR(at.x, c.camera.x, 1e-5f);
    EXPECT_NEAR(at.y, c.camera.y, 1e-5f);
    EXPECT_FLOAT_EQ(at.z, c.offset.z) << "the dead zone keeps the depth";
}

// The default zone is 3 x 2 around the view's centre.
INSTANTIATE_TEST_SUITE_P(Cases, CameraDeadZone,
                         ::testing::Values(DeadZoneCase{"inside", {0, 0, -10}, {1.4f, 0.9f}, {0, 0}},
                                           DeadZoneCase{"onTheEdge", {0, 0, -10}, {1.5f, -1}, {0, 0}},
                                           DeadZoneCase{"pastTheRightEdge", {0, 0, -10}, {2, 0}, {0.5f, 0}},
                                           DeadZoneCase{"pastTheLeftEdge", {0, 0, -10}, {-2, 0}, {-0.5f, 0}},
                                           DeadZoneCase{"pastTheTop", {0, 0, -10}, {0, 1.6f}, {0, 0.6f}},
                                           DeadZoneCase{"pastACorner", {0, 0, -10}, {3, -2}, {1.5f, -1}},
                                           // The zone sits around the view's centre, the offset taken away.
                                           DeadZoneCase{"withAnOffset", {1, 0.5f, -8}, {2, 0}, {1.5f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoundsCase {
    const char* name;
    float orthoSize;
    rt::Vec2 target;
    rt::Vec2 camera;
};

class CameraBounds : public ::testing::TestWithParam<BoundsCase> {};

// The limits are the level's edges drawn in by half the view. At half-height 4.5 the centre may
// move between -10 + 8 = -2 and 10 - 8 = 2 across, and between -1.5 and 1.5 in height, so a target
// at (-9, 3) ends at (-2, 1.5).
TEST_P(CameraBounds, KeepsTheViewInsideTheLevel) {
    const BoundsCase& c = GetParam();
    Rig rig(
        [](game::CameraController& cc) {
            Instant(cc);
            // Without the dead zone the goal is the target itself, so a difference from it comes
            // from the bounds.
            cc.useDeadZone = false;
            // The order is left, right, bottom, top.
            cc.SetBoundaries(-10, 10, -6, 6);
        },
        c.orthoSize);
    rt::Vec3 at = rig.After(c.target);
    EXPECT_NEAR(at.x, c.camera.x, 1e-4f);
    EXPECT_NEAR(at.y, c.camera.y, 1e-4f);
    // The goal is already clamped, not just the camera's final position.
    EXPECT_NEAR(rig.follow->GetTargetPosition().x, c.camera.x, 1e-4f);
}

// At 16:9 a view of half-height 4.5 is 8 wide each side; 6.75 makes it 12, wider
// than the level, and the limits cross (lower 2, upper -2): below the lower one
// is tested first. Vertically 6.75 > 6 crosses too (lower 0.75, upper -0.75).
INSTANTIATE_TEST_SUITE_P(Cases, CameraBounds,
                         ::testing::Values(BoundsCase{"inside", 4.5f, {1, -1}, {1, -1}},
                                           BoundsCase{"pastTheRight", 4.5f, {5, 0}, {2, 0}},
                                           BoundsCase{"pastTheLeftAndTop", 4.5f, {-9, 3}, {-2, 1.5f}},
                                           BoundsCase{"narrowLevelCentre", 6.75f, {0, 0}, {2, 0.75f}},
                                           BoundsCase{"narrowLevelRight", 6.75f, {5, 2}, {-2, -0.75f}},
                                           BoundsCase{"narrowLevelLeft", 6.75f, {-5, -2}, {2, 0.75f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both ways of following must leave the height alone. With the zone the camera stops 1.5 short of
// the target, at 4 - 1.5 = 2.5; without it, it goes all the way to 4.
TEST(CameraControllerTest, AFrozenVerticalAxisIgnoresTheTargetsHeight) {
    for (bool deadZone : {true, false}) {
        Rig rig([&](game::CameraController& c) {
            Instant(c);
            c.useDeadZone = deadZone;
            c.ignoreYAxis = true;
        });
        rt::Vec3 at = rig.After({4, 4});
        EXPECT_FLOAT_EQ(at.y, 0) << "dead zone " << deadZone;
        EXPECT_FLOAT_EQ(at.x, deadZone ? 2.5f : 4) << "dead zone " << deadZone;
        // A move downwards as well, far enough to leave the zone on the other side.
        at = rig.After({4, -3});
        EXPECT_FLOAT_EQ(at.y, 0) << "dead zone " << deadZone;
    }
}

struct MoveCase {
    const char* name;
    bool smooth;
    float speed;
    float step;
    float timeScale;
    float cameraX;
};

class CameraMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(CameraMove, CoversAShareOfTheWayOrJumps) {
    const MoveCase& c = GetParam();
    Rig rig([&](game::CameraController& cc) {
        cc.useDeadZone = false;
        cc.smoothFollow = c.smooth;
        cc.followSpeed = c.speed;
    });
    // Set after the rig has placed the camera, so it acts on the measured frame.
    rt::Time::SetTimeScale(c.timeScale);
    rt::Vec3 at = rig.After({4, 0}, c.step);
    EXPECT_NEAR(at.x, c.cameraX, 1e-5f);
    // The goal is the full distance even when the camera has covered a part of it or stands still
    // in a pause.
    EXPECT_FLOAT_EQ(rig.follow->GetTargetPosition().x, 4) << "the goal is the target itself";
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraMove,
                         ::testing::Values(MoveCase{"instant", false, 5, 0.02f, 1, 4},
                                           MoveCase{"smoothTenthOfTheWay", true, 5, 0.02f, 1, 0.4f},
                                           MoveCase{"smoothClampedToTheGoal", true, 20, 0.1f, 1, 4},
                                           MoveCase{"smoothWhilePaused", true, 5, 0.02f, 0, 0},
                                           MoveCase{"instantWhilePaused", false, 5, 0.02f, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraControllerTest, FindsThePlayerByTagAndStartsOnIt) {
    rt::Host host;
    // The capture has to exist before the controller is added, since the messages come from that
    // call.
    rt::LogCapture log;
    auto& player = host.scene().CreateObject("Fish");
    player.SetTag("Player");
    player.transform().SetPosition(rt::Vec3{3, 2, 0});
    auto& o = host.scene().CreateObject("Main Camera");
    o.AddComponent<rt::Camera>();
    o.AddComponent<game::CameraController>();
    // No frame has run yet, so the search for the player belongs to adding the component and not
    // to the first update.
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Info, "找玩家"));
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Info, "找到玩家"));
    host.Frame(0.02f);
    // One frame is enough to get there: the start is a jump onto the player, with -10 as the
    // default depth.
    EXPECT_EQ(o.transform().position(), (rt::Vec3{3, 2, -10}));
}

TEST(CameraControllerTest, WithoutATargetOrACameraNothingMoves) {
    rt::Host host;
    rt::LogCapture log;
    auto& lone = host.scene().CreateObject("Lone");
    auto& withoutCamera = lone.AddComponent<game::CameraController>();
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "CameraController需要Camera组件!"));
    // Without a camera the controller switches itself off after logging the error.
    EXPECT_FALSE(withoutCamera.enabled());

    log.Clear();
    auto& o = host.scene().CreateObject("Main Camera");
    // Away from the origin, so a camera that jumped to a default position would be noticed.
    o.transform().SetPosition(rt::Vec3{1, 1, -10});
    o.AddComponent<rt::Camera>();
    o.AddComponent<game::CameraController>();
    EXPECT_TRUE(log.Contains("找玩家"));
    // There is no object tagged as the player, so the search is logged but no success follows.
    EXPECT_FALSE(log.Contains("找到玩家"));
    host.Frame(0.02f);
    EXPECT_EQ(o.transform().position(), (rt::Vec3{1, 1, -10}));
}

TEST(CameraControllerTest, StaysWhereItIsWhenThePlayerIsGone) {
    Rig rig(Instant);
    // Past the right edge of the zone by 5 - 1.5 = 3.5, which is where the camera must stay.
    rig.After({5, 0});
    rt::Destroy(*rig.player);
    // Two frames, so that at least one of them runs with the player already gone, even if its
    // removal waits for the end of the first.
    rig.host.Frame(0.02f);
    rig.host.Frame(0.02f);
    EXPECT_FLOAT_EQ(rig.camera->transform().position().x, 3.5f);
}

} // namespace
