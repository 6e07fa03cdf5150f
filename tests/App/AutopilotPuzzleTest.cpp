// The demo autopilot through the puzzle of "1-1" (the level's second event): it pushes
// the pieces home and keeps out of the way of bigger fish while it does, which no rule
// of the puzzle does for it (a bigger fish still bites while nothing may be eaten).
#include "App/Autopilot.h"
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "PilotGameTest.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Script/Event/EventManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"

#include <gtest/gtest.h>

namespace {

class AutopilotPuzzleTest : public apptest::PilotGameTest {
protected:
    rt::HeadlessDriver driver;
    app::Autopilot pilot{100000};
};

TEST_F(AutopilotPuzzleTest, FillsThePuzzleWithoutLosingALife) {
    ASSERT_TRUE(driver.Load("1-1"));
    ASSERT_TRUE(driver.StepUntil([] { return rt::Time::timeScale() == 1; }, 600));
    driver.Step(1, [](long) { rt::Input::PressKey(rt::Key::Alpha4); });
    rt::Input::ReleaseKey(rt::Key::Alpha4);
    auto* events = rt::FindFirst<game::EventManager>();
    auto* player = rt::FindFirst<game::PlayerController>();
    ASSERT_TRUE(events && player);
    ASSERT_TRUE(driver.StepUntil([&] { return events->activeType == game::GameEventType::Puzzle; }, 200));
    for (int i = 0; i < 60 * 45 && events->IsEventActive() && player->lives > 0; ++i)
        driver.Step(1, [&](long frame) { pilot.BeforeFrame(frame); });
    EXPECT_FALSE(events->IsEventActive()) << "every gap filled";
    EXPECT_EQ(player->lives, 3);
}

} // namespace
