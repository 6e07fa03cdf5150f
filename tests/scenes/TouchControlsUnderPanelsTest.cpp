// In "1-1" with the touch controls: a thumb holding the stick lets go of it when a
// panel comes up, the stick takes no press while any panel covers it, and works
// again once the panel goes.
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/UI/Joystick.h"
#include "Script/GameManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"

#include "scenes/SceneFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Opens each of three panels over a level while a finger holds the stick, and checks that the hold
// is dropped and a new press refused, then that a resumed level takes a finger again. Every pass
// loads the level afresh, because a finished or lost level cannot serve the next one. Pointer
// state is set through static calls outside the driver, so it is reset between passes and in
// TearDown.
class TouchControlsUnderPanels : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SettingsStore::Instance().CloseInMemory();
        // Set before the level loads, so that the first-run tutorial does not come up and hold the
        // level.
        rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        game::ControlSettings::Set(game::ControlMode::Joystick);
        game::GameContent::Register();
    }
    void TearDown() override {
        rt::Input::Reset();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
    // Looked up at every call, since a pointer kept from an earlier pass would belong to a scene
    // that has been replaced.
    rt::Joystick& Stick() { return *rt::FindFirst<rt::Joystick>(); }
    // The press gets a step of its own at the stick's centre, and the drag of 60 to the right
    // comes in the next. The finger stays down, so the caller has to release it.
    void Grab(int finger) {
        const rt::Vec2 at = scenetest::Centre(driver, "Joystick");
        rt::Input::PressPointer(finger, at);
        driver.Step(1);
        rt::Input::MovePointer(finger, at + rt::Vec2{60, 0});
        driver.Step(1);
    }
    rt::HeadlessDriver driver{{.timeStep = 1.0f / 60.0f, .seed = 3, .screenWidth = 480, .screenHeight = 854}};
};

TEST_F(TouchControlsUnderPanels, TheStickLetsGoAndTakesNoPressUnderAPanel) {
    const struct {
        const char* name;
        std::function<void()> open;
    } panels[] = {
        {"pause", [] { rt::FindFirst<game::GameManager>()->PauseGame(); }},
        {"game over", [] { rt::FindFirst<game::GameManager>()->GameOver(); }},
        {"level complete", [] { rt::FindFirst<game::LevelCompletionManager>()->CompleteLevel(); }},
    };
    for (const auto& panel : panels) {
        SCOPED_TRACE(panel.name);
        ASSERT_TRUE(driver.Load("1-1"));
        driver.StepSeconds(3);
        Grab(1);
        ASSERT_TRUE(Stick().held()) << "the stick works before";
        panel.open();
        driver.Step(2);
        EXPECT_FALSE(Stick().held()) << "let go when the panel came up";
        // Finger 1 has not been lifted. Moved 60 off the centre, it would give a direction other
        // than zero if the stick still followed it.
        rt::Input::MovePointer(1, scenetest::Centre(driver, "Joystick") + rt::Vec2{0, 60});
        driver.Step(1);
        EXPECT_EQ(Stick().direction(), rt::Vec2{}) << "the held thumb steers no more";
        rt::Input::ReleasePointer(1);
        driver.Step(1);
        // Another finger, so this is a new press and not the old hold carried on.
        Grab(2);
        EXPECT_FALSE(Stick().held()) << "a new press under the panel";
        rt::Input::ReleasePointer(2);
        driver.Step(1);
        rt::Input::Reset();
    }
    // Resumed, the stick takes the thumb again.
    ASSERT_TRUE(driver.Load("1-1"));
    driver.StepSeconds(3);
    auto* game = rt::FindFirst<game::GameManager>();
    game->PauseGame();
    driver.Step(1);
    game->ResumeGame();
    driver.Step(1);
    Grab(3);
    EXPECT_TRUE(Stick().held());
}

} // namespace
