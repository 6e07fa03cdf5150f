// The novice autopilot: it knows only what the camera shows, acts on it a quarter
// of a second late, and plays a level the same way twice for one seed.
#include "App/NoviceAutopilot.h"
#include "Script/PlayField.h"

#include "PilotGameTest.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"
#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rt::Vec2;

// A 1024 x 1024 screen over a camera showing 16 x 16 units round the origin, the
// player in the middle, and the referee that says what may be eaten.
class NoviceSightTest : public gametest::PlayField {
protected:
    void SetUp() override {
        PlayField::SetUp();
        rt::Screen::SetSize(1024, 1024);
        auto& cameraObject = host.scene().CreateObject("Main Camera");
        cameraObject.SetTag(rt::Camera::kMainTag);
        cameraObject.transform().SetPosition(rt::Vec3{0, 0, -10});
        camera = &cameraObject.AddComponent<rt::Camera>();
        camera->orthographicSize = 8;
        MakeReferee();
        player = &MakePlayer();
        player->useMouseControl = true;
        Frames(1);
    }
    void TearDown() override {
        rt::Input::Reset();
        rt::Screen::SetSize(1280, 720);
        PlayField::TearDown();
    }
    // One frame as the game runs it: the pilot's input first.
    void Frame() {
        pilot.BeforeFrame(++frame);
        host.Frame(gametest::kStep);
    }
    // The world point under the pointer.
    Vec2 Pointer() const { return camera->ScreenToWorldPoint({rt::Input::pointerPosition(), 10}).xy(); }

    rt::Camera* camera = nullptr;
    game::PlayerController* player = nullptr;
    app::NoviceAutopilot pilot{1000};
    long frame = 0;
};

TEST_F(NoviceSightTest, GoesForTheFishOnScreenNotTheNearerOneOffIt) {
    MakeFish(1, {0, 9});  // nearer, but above the view
    MakeFish(1, {-7, 0}); // farther, on screen
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(pilot.sight().prey.size(), 1u);
    EXPECT_LT(rt::Vec2::Distance(Pointer(), {-7, 0}), 0.2f);
}

TEST_F(NoviceSightTest, ReactsToAFishAQuarterOfASecondAfterItAppears) {
    // Nothing in sight: it looks round near the middle (the wander stays within 5 units).
    for (int i = 0; i < 30; ++i)
        Frame();
    const Vec2 fishAt{7, 6};
    MakeFish(1, fishAt);
    const float appeared = rt::Time::time();
    float reacted = -1;
    for (int i = 0; i < 60 && reacted < 0; ++i) {
        Frame();
        if (rt::Vec2::Distance(Pointer(), fishAt) < 0.2f)
            reacted = rt::Time::time();
    }
    ASSERT_GE(reacted, 0) << "never went for the fish";
    EXPECT_GE(reacted - appeared, app::NoviceAutopilot::kReactionSeconds - 1e-3f);
    EXPECT_LE(reacted - appeared, app::NoviceAutopilot::kReactionSeconds + 2 * gametest::kStep);
}

// "1-1" with the puzzle started at once: the same seed, the same game.
class NoviceRunTest : public apptest::PilotGameTest {
protected:
    std::string Play() {
        rt::Random::Seed(5);
        rt::HeadlessDriver driver;
        app::NoviceAutopilot pilot{20};
        EXPECT_TRUE(scenetest::LoadRunning(driver, "1-1"));
        driver.Step(1, [](long) { rt::Input::PressKey(rt::Key::Alpha4); });
        rt::Input::ReleaseKey(rt::Key::Alpha4);
        for (int i = 0; i < 60 * 20; ++i)
            driver.Step(1, [&](long frame) { pilot.BeforeFrame(frame); });
        std::string text = pilot.SummaryText();
        for (const std::string& line : pilot.PuzzleLines())
            text += "\n" + line;
        return text;
    }
};

TEST_F(NoviceRunTest, SameSeedSameGame) {
    const std::string first = Play();
    EXPECT_NE(first.find("Autopilot puzzle"), std::string::npos) << first;
    EXPECT_EQ(Play(), first);
}

} // namespace
