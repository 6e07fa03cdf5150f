// Each level played by the demo autopilot with the trigger-tree check on: every
// trigger the runtime pairs in a tree (the fish, the devices) also has a shadow
// fixture in Box2D, and after every step the pairs the trees keep must be exactly the
// touching contacts Box2D's broad phase found for the shadows (TriggerTreeCheck logs
// any difference as an error).
#include "App/Autopilot.h"
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "LevelCases.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Script/ScoreManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using apptest::LevelCase;

class TriggerTreesScenarioTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        rt::SettingsStore::Instance().CloseInMemory();
        rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        game::ControlSettings::Set(game::ControlMode::Pointer); // the autopilot steers with the pointer
        game::GameContent::Register();
        rt::PhysicsWorld::SetTriggerTreeCheck(true);
    }
    void TearDown() override {
        rt::PhysicsWorld::SetTriggerTreeCheck(false);
        if (auto* score = game::ScoreManager::Instance())
            score->ResetScore();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
};

TEST_P(TriggerTreesScenarioTest, TheTreesPairAsBox2DDoes) {
    const LevelCase& c = GetParam();
    rt::HeadlessDriver driver({.seed = 7});
    app::Autopilot pilot(100000);
    ASSERT_TRUE(driver.Load(c.scene));
    ASSERT_TRUE(driver.StepUntil([] { return rt::Time::timeScale() == 1; }, 600));
    const std::uint64_t before = rt::PhysicsWorld::TriggerTreeCheckedPairs();
    const int frames = static_cast<int>(c.seconds * 60);
    for (int i = 0; i < frames; ++i)
        driver.Step(1, [&](long frame) { pilot.BeforeFrame(frame); });
    EXPECT_GT(rt::PhysicsWorld::Current().treeColliderCount(), 0u);
    EXPECT_GT(rt::PhysicsWorld::TriggerTreeCheckedPairs() - before, 1000u) << "pairs checked";
    std::string differences;
    for (const rt::LogLine& line : driver.log().lines())
        if (line.text.rfind("TriggerTreeCheck:", 0) == 0 && differences.size() < 2000)
            differences += line.text + "\n";
    EXPECT_EQ(differences, "");
}

INSTANTIATE_TEST_SUITE_P(Levels, TriggerTreesScenarioTest, apptest::EveryLevel(), apptest::LevelCaseName);

} // namespace
