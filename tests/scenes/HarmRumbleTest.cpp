// The rumble option in the real scenes, through a recording rt::Rumble output: a
// bigger fish that takes a life in "1-1" gives one short rumble, the big fish that
// swallows the player in "1-3" one long one, and with the option off neither
// rumbles.
#include "Content/GameOptions.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Input/Rumble.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/Maze/BigFish.h"
#include "Script/Maze/BigFishManager.h"
#include "Script/Player/PlayerController.h"
#include "Script/ScoreManager.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Harm { LifeLost, Swallowed };

struct RumbleCase {
    const char* name;
    bool option;
    Harm harm;
    bool rumbles;
};

void PrintTo(const RumbleCase& c, std::ostream* os) { *os << c.name; }

// Plugged in for its life, it keeps every pulse played.
class RumbleRecorder {
public:
    RumbleRecorder() {
        rt::Rumble::SetOutput([this](const rt::Rumble::Pulse& p) { pulses.push_back(p); });
    }
    ~RumbleRecorder() { rt::Rumble::SetOutput({}); }
    std::vector<rt::Rumble::Pulse> pulses;
};

class HarmRumbleTest : public ::testing::TestWithParam<RumbleCase> {
protected:
    void SetUp() override {
        scenetest::InMemoryTutorialSeen();
        game::ControlSettings::Set(game::ControlMode::Keyboard); // no key held: the fish stays put
        game::GameContent::Register();
        if (GetParam().option)
            game::GameOptions::SetRumble(true);
    }
    void TearDown() override {
        if (auto* score = game::ScoreManager::Instance())
            score->ResetScore();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
    // A great shark sent onto the player in a reef cleared of everything else.
    void LoseALife() {
        ASSERT_TRUE(scenetest::LoadRunning(driver, "1-1"));
        driver.StepSeconds(4); // past the start's safe window
        scenetest::QuietReef(driver);
        auto* player = driver.scene().FindFirst<game::PlayerController>();
        ASSERT_TRUE(player);
        player->EndInvincibility();
        driver.Step(1);
        recorder.pulses.clear();
        rt::Ref<rt::SceneObject> shark = rt::Instantiate("Fish_GreatShark", player->transform().position());
        ASSERT_TRUE(shark);
        shark->GetComponent<game::Fish>()->moveSpeed = 0;
        const int lives = player->lives;
        ASSERT_TRUE(driver.StepUntil([&] { return player->lives < lives; }, 120));
        driver.Step(1);
    }
    // The big fish of "1-3" comes, and the player swims into its mouth.
    void BeSwallowed() {
        ASSERT_TRUE(scenetest::LoadRunning(driver, "1-3"));
        auto* manager = driver.scene().FindFirst<game::BigFishManager>();
        ASSERT_TRUE(manager);
        game::ScoreManager::Instance()->currentScore = manager->triggerScore;
        driver.Step(1);
        rt::SceneObject* bigFish = manager->bigFish();
        ASSERT_TRUE(bigFish);
        recorder.pulses.clear();
        ASSERT_TRUE(driver.StepUntil(
            [&] {
                if (rt::ActiveSceneName() == game::BigFish::kBellyScene)
                    return true;
                if (auto* player = rt::FindFirst<game::PlayerController>(); player && manager->bigFish())
                    player->transform().SetPosition(manager->bigFish()->transform().position());
                return false;
            },
            600));
    }

    RumbleRecorder recorder;
    rt::HeadlessDriver driver{{.timeStep = 1.0f / 60.0f, .seed = 5}};
};

TEST_P(HarmRumbleTest, HarmRumblesByTheOption) {
    const RumbleCase& c = GetParam();
    if (c.harm == Harm::LifeLost)
        LoseALife();
    else
        BeSwallowed();
    if (HasFatalFailure())
        return;
    if (!c.rumbles) {
        EXPECT_TRUE(recorder.pulses.empty());
        return;
    }
    ASSERT_EQ(recorder.pulses.size(), 1u);
    const rt::Rumble::Pulse& pulse = recorder.pulses[0];
    if (c.harm == Harm::LifeLost) {
        EXPECT_LE(pulse.seconds, 0.3f) << "short";
    } else {
        EXPECT_GE(pulse.seconds, 0.8f) << "long";
        EXPECT_EQ(pulse.strength, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HarmRumbleTest,
                         ::testing::Values(RumbleCase{"LifeLostIsShort", true, Harm::LifeLost, true},
                                           RumbleCase{"SwallowedIsLong", true, Harm::Swallowed, true},
                                           RumbleCase{"OffLifeLost", false, Harm::LifeLost, false},
                                           RumbleCase{"OffSwallowed", false, Harm::Swallowed, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
