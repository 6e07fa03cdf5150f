// The mirror event in every level, started with its test key while the player
// waits at the field's left end, its middle and its right end: the panes it
// reveals lie inside the camera's view, on a phone held upright as on a desktop,
// and stay there while the player waits. A desktop's wide view shows the panes at
// their own places along the reef; a narrow one may be given panes brought into
// it, and the event's end puts them back.
#include "Content/ControlSettings.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/CameraController.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/MirrorObjectManager.h"
#include "Script/Event/MirrorPane.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/Player/PlayerController.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Screen {
    int w, h;
    game::ControlMode mode;
    bool wideView; // every pane's own place is in view wherever the camera is
};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.w << "x" << s.h; }

bool Inside(const rt::Rect& inner, const rt::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

class MirrorPanesInView : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        game::ControlSettings::Set(GetParam().mode);
        driver.emplace(rt::HeadlessOptions{.screenWidth = GetParam().w, .screenHeight = GetParam().h});
    }
    void TearDown() override {
        driver.reset();
        game::ControlSettings::Clear();
        scenetest::EndTestMode();
    }
    // The level with still water and the camera on the player at once.
    void Open(const std::string& scene) {
        ASSERT_TRUE(scenetest::LoadInTestMode(*driver, scene));
        for (game::FishSpawner* s : driver->scene().FindAll<game::FishSpawner>())
            s->SetEnabled(false);
        for (game::Fish* f : driver->scene().FindAll<game::Fish>())
            driver->scene().DestroyImmediate(f->object());
        player = driver->scene().FindFirst<game::PlayerController>();
        ASSERT_TRUE(player);
        player->useMouseControl = false;
        player->lives = 99;
        camera = rt::Camera::Main();
        ASSERT_TRUE(camera);
        camera->object().GetComponent<game::CameraController>()->smoothFollow = false;
        mirrors = driver->scene().FindFirst<game::MirrorObjectManager>();
        ASSERT_TRUE(mirrors);
        homes.clear();
        for (const auto& ref : mirrors->mirrorObjects)
            homes.push_back(ref->transform().position());
    }
    std::vector<game::MirrorPane*> Shown() { return driver->scene().FindAll<game::MirrorPane>(); }
    bool AtHome(const game::MirrorPane& pane) {
        for (const rt::Vec3& home : homes)
            if (rt::Vec3::Distance(home, pane.transform().position()) < 1e-4f)
                return true;
        return false;
    }
    void ExpectInView(const char* when) {
        SCOPED_TRACE(when);
        const auto panes = Shown();
        ASSERT_EQ(panes.size(), 2u);
        const rt::Rect view = camera->ViewRect(0);
        for (const game::MirrorPane* pane : panes) {
            const rt::Rect glass = pane->GetComponent<rt::SpriteRenderer>()->WorldBounds();
            EXPECT_TRUE(Inside(glass, view))
                << "pane at x " << glass.Center().x << ", view from " << view.x << " to " << view.xMax();
            if (GetParam().wideView) {
                EXPECT_TRUE(AtHome(*pane)) << "a desktop shows the panes at their own places";
            }
        }
        EXPECT_GE(std::fabs(panes[0]->transform().position().x - panes[1]->transform().position().x), 4.0f)
            << "two panes side by side, not one over the other";
    }

    std::optional<rt::HeadlessDriver> driver;
    game::PlayerController* player = nullptr;
    rt::Camera* camera = nullptr;
    game::MirrorObjectManager* mirrors = nullptr;
    std::vector<rt::Vec3> homes;
};

TEST_P(MirrorPanesInView, EveryLevelRevealsPanesInTheViewWhereverThePlayerWaits) {
    for (const char* scene : {"1-1", "1-2", "1-3", "1-3-Fish Belly"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        for (float end : {-1.0f, 0.0f, 1.0f}) {
            SCOPED_TRACE(end);
            player->transform().SetPosition({end * player->maxX, 0, 0});
            driver->Step(2);
            scenetest::Tap(*driver, rt::Key::Alpha7); // a running mirror is replaced
            driver->StepSeconds(1.7f);                // its Ready count
            ASSERT_EQ(driver->scene().FindFirst<game::EventManager>()->activeType,
                      game::GameEventType::Mirror);
            ExpectInView("revealed");
            driver->StepSeconds(2);
            ExpectInView("two seconds on");
        }
        mirrors->HideAll();
        for (std::size_t i = 0; i < homes.size(); ++i)
            EXPECT_EQ(mirrors->mirrorObjects[i]->transform().position(), homes[i]) << "back in its place";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MirrorPanesInView,
                         ::testing::Values(Screen{720, 1280, game::ControlMode::Joystick, false},
                                           Screen{480, 854, game::ControlMode::Joystick, false},
                                           Screen{1280, 720, game::ControlMode::Pointer, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

} // namespace
