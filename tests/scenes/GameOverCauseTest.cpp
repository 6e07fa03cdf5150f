// The game-over panel of "1-1" names what took the last life: a bigger fish, a
// torpedo or the bully fish, each sent onto a player with one life left.
#include "Runtime/Core/Scene.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/Fish/InitialFishSpawner.h"
#include "Script/GameManager.h"
#include "Script/Player/PlayerController.h"

#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CauseCase {
    const char* name;
    const char* templateName; // what is sent onto the player
    const char* panelText;
};

void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.name; }

class GameOverCauseTest : public ::testing::TestWithParam<CauseCase> {
protected:
    void SetUp() override {
        scenetest::InMemoryTutorialSeen();
        game::ControlSettings::Set(game::ControlMode::Pointer);
        game::GameContent::Register();
    }
    void TearDown() override {
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }
    rt::HeadlessDriver driver;
};

TEST_P(GameOverCauseTest, ThePanelNamesWhatTookTheLastLife) {
    const CauseCase& c = GetParam();
    ASSERT_TRUE(scenetest::LoadRunning(driver, "1-1"));
    driver.StepSeconds(4); // past the start's safe window
    // A quiet reef, so that only what the case sends takes the life.
    scenetest::QuietReef(driver);
    auto* player = driver.scene().FindFirst<game::PlayerController>();
    auto* referee = driver.scene().FindFirst<game::GameManager>();
    ASSERT_TRUE(player && referee);
    player->useMouseControl = false; // keyboard, no key held: the fish stays put
    player->lives = 1;
    player->EndInvincibility();
    driver.Step(1);

    const rt::Vec3 at = player->transform().position();
    rt::Ref<rt::SceneObject> sent = rt::Instantiate(c.templateName, at);
    ASSERT_TRUE(sent);
    if (auto* fish = sent->GetComponent<game::Fish>())
        fish->moveSpeed = 0;
    driver.Step(1);
    if (sent) // the bully fish starts at an offset of its own
        sent->transform().SetPosition(at);
    ASSERT_TRUE(driver.StepUntil([&] { return referee->IsGameOver(); }, 120));

    auto& hint = scenetest::FindAnywhere(driver, "GameOverHint");
    ASSERT_TRUE(hint.GetComponent<rt::TextLabel>());
    EXPECT_EQ(hint.GetComponent<rt::TextLabel>()->text, c.panelText);
    EXPECT_TRUE(scenetest::Visible(driver, "GameOverHint"));
}

INSTANTIATE_TEST_SUITE_P(Causes, GameOverCauseTest,
                         ::testing::Values(CauseCase{"Fish", "Fish_GreatShark", "被大鱼吃掉了！"},
                                           CauseCase{"Torpedo", "Torpedo", "被鱼雷击中了！"},
                                           CauseCase{"BullyFish", "BullyFish", "被恶霸鱼吃掉了！"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
