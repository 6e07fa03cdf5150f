// Each level played by the demo autopilot twice, once with the bodies whose colliders
// are all in trigger trees (the fish, the devices) moved by the runtime and once by
// Box2D: every log line, and every body's pose and velocity at every frame, must be
// the same to the bit.
#include "App/Autopilot.h"
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "LevelCases.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Physics/PhysicsBody.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Script/ScoreManager.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using apptest::LevelCase;

struct Played {
    std::vector<std::string> log;
    std::vector<std::uint64_t> frames; // a digest of every body's state, one a frame
    std::size_t mostMoved = 0;         // bodies the runtime moved at once, at most
};

class RuntimeBodiesScenarioTest : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override {
        rt::SettingsStore::Instance().CloseInMemory();
        rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        game::ControlSettings::Set(game::ControlMode::Pointer);
        game::GameContent::Register();
    }
    void TearDown() override {
        rt::PhysicsWorld::SetRuntimeBodies(true);
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }

    static Played Play(const LevelCase& c, bool runtime) {
        rt::PhysicsWorld::SetRuntimeBodies(runtime);
        rt::SettingsStore::Instance().CloseInMemory();
        rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        if (auto* score = game::ScoreManager::Instance())
            score->ResetScore();
        Played out;
        rt::HeadlessDriver driver({.seed = 7});
        app::Autopilot pilot(100000);
        EXPECT_TRUE(driver.Load(c.scene));
        const int frames = static_cast<int>(c.seconds * 60);
        for (int i = 0; i < frames; ++i) {
            driver.Step(1, [&](long frame) { pilot.BeforeFrame(frame); });
            std::uint64_t h = 1469598103934665603ull;
            auto mix = [&h](float f) { h = (h ^ std::bit_cast<std::uint32_t>(f)) * 1099511628211ull; };
            for (rt::PhysicsBody* b : rt::FindAll<rt::PhysicsBody>(true)) {
                mix(b->position().x);
                mix(b->position().y);
                mix(b->rotation());
                mix(b->velocity().x);
                mix(b->velocity().y);
                mix(b->angularVelocity());
            }
            out.frames.push_back(h);
            out.mostMoved = std::max(out.mostMoved, rt::PhysicsWorld::Current().runtimeBodyCount());
        }
        for (const rt::LogLine& line : driver.log().lines())
            out.log.push_back(line.text);
        if (auto* score = game::ScoreManager::Instance())
            score->ResetScore();
        return out;
    }
};

TEST_P(RuntimeBodiesScenarioTest, PlaysTheSameAsWithBox2DMovingEveryBody) {
    const LevelCase& c = GetParam();
    const Played runtime = Play(c, true);
    const Played box2d = Play(c, false);
    EXPECT_GT(runtime.mostMoved, 0u) << "the runtime moved no body";
    EXPECT_EQ(box2d.mostMoved, 0u);
    ASSERT_EQ(runtime.frames.size(), box2d.frames.size());
    for (std::size_t i = 0; i < runtime.frames.size(); ++i)
        ASSERT_EQ(runtime.frames[i], box2d.frames[i]) << "the bodies differ from frame " << i;
    EXPECT_GT(runtime.log.size(), 10u);
    EXPECT_EQ(runtime.log, box2d.log);
}

INSTANTIATE_TEST_SUITE_P(Levels, RuntimeBodiesScenarioTest, apptest::EveryLevel(), apptest::LevelCaseName);

} // namespace
