// The halo warns in the last moments before every volley of a run, the later ones too.
#include "Script/Torpedo/LauncherWarning.h"
#include "../PlayField.h"
#include "Runtime/Core/Scene.h"
#include "Script/Torpedo/Torpedo.h"
#include "Script/Torpedo/TorpedoLauncher.h"

namespace {

class LauncherWarningTest : public gametest::PlayField {};

TEST_F(LauncherWarningTest, ShowsItsHaloBeforeEachVolleyAndHidesItBetween) {
    auto& o = host.scene().CreateObject("Launcher");
    auto& launcher = o.AddComponent<game::TorpedoLauncher>();
    launcher.enableRotation = false;
    launcher.launchTime = 2;
    launcher.launchInterval = 3;
    launcher.maxLaunchCount = 2;
    launcher.torpedoPrefab = std::make_shared<rt::ObjectTemplate>(
        rt::ObjectTemplate{"Torpedo", [](rt::SceneObject& t) { t.AddComponent<game::Torpedo>(); }});
    auto& halo = host.scene().CreateObject("Halo", &o).AddComponent<rt::SpriteRenderer>();
    auto& warning = o.AddComponent<game::LauncherWarning>();
    warning.halo = &halo;
    warning.warnSeconds = 1;
    // (time, warning expected): quiet, before the first volley, between, before the
    // second, and after the run.
    const std::pair<float, bool> checks[] = {{0.5f, false}, {1.5f, true},  {2.6f, false}, {3.9f, false},
                                             {4.5f, true},  {5.6f, false}, {8.0f, false}};
    float now = 0;
    for (auto [at, expected] : checks) {
        Seconds(at - now);
        now = at;
        SCOPED_TRACE(at);
        EXPECT_EQ(warning.IsWarning(), expected);
        if (!expected) {
            EXPECT_EQ(halo.color.a, 0);
        }
    }
    EXPECT_EQ(launcher.launchCount(), 2);
}

} // namespace
