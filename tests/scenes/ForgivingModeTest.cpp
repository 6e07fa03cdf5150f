// Forgiving mode as a player meets it: level "1-1" played headless by the input
// script docs/scenarios/forgiving-1-1.txt, with a shark sent onto the fish five
// times. Forgiving, the lost lives show and the level runs on past the moment the
// last one went; plain, the third shark ends the game.
#include "Content/GameOptions.h"
#include "Runtime/Core/ResourceStore.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/InputScript.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Script/GameManager.h"
#include "Script/Player/PlayerController.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class ForgivingModeTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        folder = scenetest::OpenPlayer("forgiving");
        scenetest::SeeFirstRunTutorial();
        game::GameOptions::SetForgiving(GetParam());
    }
    void TearDown() override { scenetest::ClosePlayer(folder); }
    static std::string ScriptPath() {
        const char* source = std::getenv("FISH_TEST_SOURCE");
        return std::string(source ? source : ".") + "/docs/scenarios/forgiving-1-1.txt";
    }
    fs::path folder;
};

TEST_P(ForgivingModeTest, TheLevelRunsOnPastTheLastLifeOnlyWhenForgiving) {
    const bool forgiving = GetParam();
    std::string error;
    auto script = rt::InputScript::Load(ScriptPath(), error);
    ASSERT_TRUE(script) << error;
    rt::HeadlessDriver driver;
    ASSERT_TRUE(driver.Load("1-1"));

    // A shark on the fish every 1.5 s from 6 s on (after the fade and the start's
    // 3-s safe window), or as soon after as the fish can be hurt again, each there for
    // two frames (one physics step at least) and gone before the next: five hits
    // against three lives.
    const long sharkFrames[] = {360, 450, 540, 630, 720};
    std::size_t next = 0;
    rt::Ref<rt::SceneObject> shark;
    long sharkAt = 0;
    int sharks = 0;
    driver.Step(1200, [&](long frame) {
        script->Apply(frame);
        if (shark && frame >= sharkAt + 2)
            rt::Destroy(*shark);
        auto* player = rt::FindFirst<game::PlayerController>();
        if (player && !shark && next < std::size(sharkFrames) && frame >= sharkFrames[next] &&
            player->GetRemainingInvincibilityTime() <= 0) {
            shark = rt::Instantiate("Fish_Shark", player->transform().position());
            sharkAt = frame;
            ++next;
            ++sharks;
        }
    });
    ASSERT_EQ(sharks, forgiving ? 5 : 3) << "a game over stops the sharks";

    auto* player = rt::FindFirst<game::PlayerController>();
    auto* referee = rt::FindFirst<game::GameManager>();
    ASSERT_TRUE(player && referee);
    EXPECT_EQ(player->lives, 0);
    EXPECT_EQ(driver.log().Count("生命减少！剩余生命: 0"), 1);
    // The script's own swim meets bigger fish too: at least the five sharks when forgiving.
    const int hits = driver.log().Count("Player was eaten by a larger fish! Life lost.");
    if (forgiving) {
        EXPECT_GE(hits, 5);
    } else {
        EXPECT_EQ(hits, 3);
    }
    EXPECT_EQ(referee->IsGameOver(), !forgiving);
    EXPECT_EQ(driver.log().Count("Game Over! All lives lost!"), forgiving ? 0 : 1);
    EXPECT_EQ(rt::Time::timeScale(), forgiving ? 1.0f : 0.0f);
    if (forgiving) {
        // Every hit from the one that took the last life on is forgiven.
        EXPECT_EQ(driver.log().Count("宽容模式：生命已用完，游戏继续"), hits - 2);
        auto* over = driver.scene().FindObject("GameOverPanel");
        EXPECT_TRUE(!over || !over->activeInHierarchy());
        EXPECT_GT(rt::Time::time(), 15.0f) << "game time ran on, well past the last shark";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ForgivingModeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Forgiving" : "Plain");
                         });

} // namespace
