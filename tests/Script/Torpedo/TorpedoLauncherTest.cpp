// A launcher warns by flashing, fires rings of torpedoes by name on its schedule and
// stops after its maximum of volleys.
#include "Script/Torpedo/TorpedoLauncher.h"
#include "../PlayField.h"
#include "Runtime/Core/Scene.h"
#include "Script/Torpedo/Torpedo.h"

#include <cmath>

namespace {

using gametest::CountWith;
using gametest::PlayField;

class TorpedoLauncherTest : public PlayField {
protected:
    // Rotation is off so that a launcher's angle changes only when a test wants it to. The long
    // lifetime keeps fired torpedoes in the scene until they are counted. Without a template the
    // launcher has nothing to fire, which the error test uses.
    game::TorpedoLauncher& MakeLauncher(bool withTemplate = true) {
        auto& o = host.scene().CreateObject("Launcher");
        auto& launcher = o.AddComponent<game::TorpedoLauncher>();
        launcher.enableRotation = false;
        if (withTemplate)
            launcher.torpedoPrefab = std::make_shared<rt::ObjectTemplate>(rt::ObjectTemplate{
                "Torpedo", [](rt::SceneObject& t) { t.AddComponent<game::Torpedo>().lifetime = 100; }});
        return launcher;
    }
    // Finds the torpedoes of the whole scene, whoever fired them, so a test with several cases
    // must remove each launcher, and its torpedoes with it, before the next.
    std::vector<game::Torpedo*> Torpedoes() { return host.scene().FindAll<game::Torpedo>(); }
    // The helper above adds no renderer, so this relies on the launcher's object having got one by
    // the time it is called.
    rt::Color ColorOf(game::TorpedoLauncher& l) { return l.GetComponent<rt::SpriteRenderer>()->color; }
};

TEST_F(TorpedoLauncherTest, FlashesBeforeTheFirstVolleyOnlyWhenThereIsTimeToWarn) {
    struct Case {
        float launchTime;
        float flashStartsAt; // < 0: never flashes
    };
    // With a flash of 1 s, the warning starts at launchTime - 1 but not before 0: a launch at 3
    // flashes from 2, and one at 0.5 flashes from the start for the half second it has. A launch
    // at 0 leaves no time to warn.
    const Case cases[] = {{0, -1}, {0.5f, 0}, {3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launchTime);
        auto& launcher = MakeLauncher();
        launcher.launchTime = c.launchTime;
        launcher.flashDuration = 1;
        launcher.flashInterval = 0.1f;
        bool flashed = false;
        float firstFlash = -1;
        // The extra 0.3 s leaves room for a volley that comes a few frames late; the loop itself
        // ends at the first volley.
        int steps = static_cast<int>((c.launchTime + 0.3f) / gametest::kStep);
        for (int i = 0; i < steps && launcher.launchCount() == 0; ++i) {
            Frames(1);
            if (launcher.IsFlashing() && !flashed) {
                flashed = true;
                // This is the time at which the frame began, so a flash seen in the very first
                // frame counts as starting at 0.
                firstFlash = static_cast<float>(i) * gametest::kStep;
                EXPECT_EQ(ColorOf(launcher), launcher.flashColor) << "the first toggle is at once";
            }
        }
        EXPECT_EQ(launcher.launchCount(), 1);
        EXPECT_EQ(flashed, c.flashStartsAt >= 0);
        if (c.flashStartsAt >= 0) {
            EXPECT_NEAR(firstFlash, c.flashStartsAt, 0.05f);
        }
        EXPECT_FALSE(launcher.IsFlashing()) << "the volley ends the flash";
        // The flash may end on either colour, so the volley has to put the normal one back.
        EXPECT_EQ(ColorOf(launcher), launcher.normalColor);
        // Removed at once, so the next case's launcher is alone in the scene.
        host.scene().DestroyImmediate(launcher.object());
    }
}

TEST_F(TorpedoLauncherTest, AVolleyIsARingInWorldAxesAroundTheLauncher) {
    struct Case {
        int count;
        float spread;
        std::vector<float> angles;
    };
    // The angles start at minus half the spread and go on in steps of spread / count: 360 / 5 is
    // 72, and 90 / 3 is 30. The far edge is left out, so a full ring does not put two torpedoes on
    // the same spot at -180 and 180, and the narrow fan ends at 15, not 45.
    const Case cases[] = {
        {5, 360, {-180, -108, -36, 36, 108}},
        {4, 360, {-180, -90, 0, 90}},
        {3, 90, {-45, -15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        auto& launcher = MakeLauncher();
        // Without the schedule, LaunchNow is the only source of torpedoes.
        launcher.autoLaunch = false;
        launcher.torpedoCount = c.count;
        launcher.spreadAngle = c.spread;
        launcher.launchRadius = 2;
        launcher.transform().SetPosition(rt::Vec2{3, 1});
        launcher.transform().SetRotation(50); // its own turn does not enter
        Frames(1);
        launcher.LaunchNow();
        // No frame runs between the volley and these checks, so the torpedoes are still where they
        // appeared. With four of them, the first is at {1, 1} and the second at {3, -1}.
        auto torpedoes = Torpedoes();
        ASSERT_EQ(torpedoes.size(), c.angles.size());
        for (std::size_t i = 0; i < torpedoes.size(); ++i) {
            const float rad = c.angles[i] * 3.14159265f / 180;
            const rt::Vec3 at = torpedoes[i]->transform().position();
            EXPECT_NEAR(at.x, 3 + 2 * std::cos(rad), 1e-3f);
            EXPECT_NEAR(at.y, 1 + 2 * std::sin(rad), 1e-3f);
            // As children of the launcher, the torpedoes are carried along when it turns and go
            // when it is destroyed.
            EXPECT_EQ(torpedoes[i]->object().parent(), &launcher.object());
            auto* collider = torpedoes[i]->GetComponent<rt::Collider>();
            ASSERT_TRUE(collider) << "a circle is added when the template has none";
            EXPECT_TRUE(collider->isTrigger());
        }
        EXPECT_TRUE(log.Contains("一次性发射了 " + std::to_string(c.count) + " 颗鱼雷！"));
        host.scene().DestroyImmediate(launcher.object());
        Frames(1);
    }
}

TEST_F(TorpedoLauncherTest, ARingFliesStraightOutFromTheLauncherInItsOwnTurningAxes) {
    // Each torpedo keeps to the ray from the launcher's centre through where it
    // appeared, measured in the launcher's axes: straight out at the volley however
    // far the launcher had turned, then carried round as it turns on.
    struct Case {
        float turnedBy; // degrees, when the volley fires
        bool turning;   // and after it
    };
    const Case cases[] = {{0, false}, {90, false}, {-135, false}, {50, true}};
    // World angles at the moment of the volley. They are the same for every case, because the
    // launcher's own turn does not shift the ring.
    const float angles[] = {-180, -90, 0, 90};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "turned by " << c.turnedBy << (c.turning ? ", turning" : ""));
        auto& launcher = MakeLauncher();
        launcher.autoLaunch = false;
        launcher.torpedoCount = 4;
        launcher.torpedoPrefab =
            std::make_shared<rt::ObjectTemplate>(rt::ObjectTemplate{"Torpedo", [](rt::SceneObject& t) {
                                                                        auto& torpedo =
                                                                            t.AddComponent<game::Torpedo>();
                                                                        torpedo.lifetime = 100;
                                                                        // Switches off the downward movement, which would
                                                                        // pull the torpedoes off their rays.
                                                                        torpedo.moveDownward = false;
                                                                    }});
        launcher.transform().SetPosition(rt::Vec2{3, 1});
        launcher.transform().SetRotation(c.turnedBy);
        Frames(1);
        launcher.LaunchNow();
        // Turning starts only after the volley, so the launcher fires at exactly the angle of the
        // case.
        launcher.enableRotation = c.turning;
        Seconds(0.5f);
        // Only the turn made since the volley carries the torpedoes round; the angle before it is
        // taken out.
        const float turned = launcher.transform().rotation() - c.turnedBy;
        if (c.turning) {
            EXPECT_GT(std::fabs(turned), 10);
        }
        auto torpedoes = Torpedoes();
        ASSERT_EQ(torpedoes.size(), 4u);
        for (std::size_t i = 0; i < torpedoes.size(); ++i) {
            // Measured from the launcher's centre, which is also the centre of the ring.
            const rt::Vec3 out = torpedoes[i]->transform().position() - rt::Vec3{3, 1, 0};
            EXPECT_GT(out.Length(), 2 + 1) << "it flew out";
            const float at = std::atan2(out.y, out.x) * 180 / 3.14159265f;
            // Brings the difference into -180 .. 180, so directions on either side of the half
            // turn compare as close: 179.9 against -180 is off by -0.1, not 359.9.
            const float off = std::remainder(at - (angles[i] + turned), 360.0f);
            EXPECT_NEAR(off, 0, 0.5f) << "torpedo " << i;
        }
        host.scene().DestroyImmediate(launcher.object());
        Frames(1);
    }
}

// The volleys are due at 1, 3 and 5 s. Each check comes about 0.1 s after one, so a volley that is
// late or doubled shows in the count.
TEST_F(TorpedoLauncherTest, FiresItsMaximumOfVolleysAtTheIntervalAndNoMore) {
    auto& launcher = MakeLauncher();
    launcher.launchTime = 1;
    launcher.launchInterval = 2;
    launcher.maxLaunchCount = 3;
    launcher.torpedoCount = 2;
    Frames(1);
    // True already while the launcher waits for its first volley.
    EXPECT_TRUE(launcher.IsLaunching());
    Seconds(0.9f);
    EXPECT_EQ(launcher.launchCount(), 0);
    Seconds(0.2f); // t = 1.1
    EXPECT_EQ(launcher.launchCount(), 1);
    Seconds(2); // t = 3.1
    EXPECT_EQ(launcher.launchCount(), 2);
    Seconds(2); // t = 5.1
    EXPECT_EQ(launcher.launchCount(), 3);
    // Time for five more volleys at this interval, none of which may come.
    Seconds(10);
    EXPECT_EQ(launcher.launchCount(), 3);
    // Three volleys of two, all still alive thanks to the long lifetime.
    EXPECT_EQ(Torpedoes().size(), 6u);
    EXPECT_EQ(launcher.GetLaunchStatus(),
              "发射状态 - 已发射: True, 当前次数: 3/3, 正在发射: False, 闪烁: False");
    EXPECT_TRUE(launcher.IsLaunching()) << "it has launched";
    EXPECT_EQ(CountWith(log, "一次性发射了 2 颗鱼雷！"), 3);

    // A restarted run fires again but does not flash again.
    launcher.RestartLaunch();
    bool flashed = false;
    // These 2 s cover the launch time of 1 s, and so the stretch in which a first run would have
    // flashed.
    for (int i = 0; i < 100; ++i) {
        Frames(1);
        flashed = flashed || launcher.IsFlashing();
    }
    EXPECT_FALSE(flashed);
    EXPECT_GE(launcher.launchCount(), 1);
}

TEST_F(TorpedoLauncherTest, SettersReportAndKeepAtLeastOneVolleyAndAMissingTemplateIsAnError) {
    auto& launcher = MakeLauncher(false);
    launcher.autoLaunch = false;
    // A maximum of 0 is raised to 1, and the message reports the value that was kept, not the one
    // asked for.
    launcher.SetMaxLaunchCount(0);
    EXPECT_EQ(launcher.maxLaunchCount, 1);
    EXPECT_TRUE(log.Contains("TorpedoLauncher: 最大发射次数已设置为 1"));
    launcher.SetLaunchTime(2.5f);
    launcher.SetLaunchInterval(4);
    EXPECT_TRUE(log.Contains("TorpedoLauncher: 发射时间已设置为 2.5 秒"));
    EXPECT_TRUE(log.Contains("TorpedoLauncher: 发射间隔已设置为 4 秒"));
    // The torpedo count and the spread were not set here, so the summary shows their defaults.
    EXPECT_EQ(launcher.GetLaunchSettings(),
              "发射设置 - 发射时间: 2.5s, 发射间隔: 4s, 鱼雷数量: 5, 分散角度: 360°");
    Frames(1);
    // With nothing to fire, the call reports an error and leaves the volley count and the
    // launching state as they were.
    launcher.LaunchNow();
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "鱼雷预制体未设置！"));
    EXPECT_EQ(launcher.launchCount(), 0);
    EXPECT_FALSE(launcher.IsLaunching());
}

TEST_F(TorpedoLauncherTest, TurnsEachFrameByItsSpeedInTheDirectionItIsSet) {
    for (bool clockwise : {true, false}) {
        auto& launcher = MakeLauncher();
        launcher.autoLaunch = false;
        launcher.enableRotation = true;
        launcher.rotationSpeed = 30;
        launcher.clockwise = clockwise;
        // Fifty frames of 0.02 s at 30 degrees a second turn it 0.6 degrees each, so the tolerance
        // of 1 allows for one frame more or less.
        Seconds(1);
        EXPECT_NEAR(launcher.transform().rotation(), clockwise ? 30 : -30, 1.0f);
        host.scene().DestroyImmediate(launcher.object());
    }
}

} // namespace
