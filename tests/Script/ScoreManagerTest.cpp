#include "PlayField.h"

#include "Runtime/Core/SceneManager.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/ScoreManager.h"

namespace {

class ScoreManagerTest : public gametest::PlayField {};

TEST_F(ScoreManagerTest, AwardsOfZeroAreWorthTheDefault) {
    auto& score = host.scene().CreateObject("ScoreManager").AddComponent<game::ScoreManager>();
    auto& label = host.scene().CreateObject("ScoreText").AddComponent<rt::TextLabel>();
    score.SetScoreText(&label);
    score.AddScore(0);
    EXPECT_EQ(score.currentScore, 5);
    EXPECT_TRUE(log.Contains("Score added: +5, Total: 5"));
    score.AddScore(-8);
    EXPECT_EQ(score.currentScore, -3) << "negative awards subtract";
    EXPECT_EQ(label.text, "-3");
    score.ResetScore();
    EXPECT_EQ(label.text, "0");
}

TEST_F(ScoreManagerTest, OneKeeperSurvivesSceneLoadsAndLaterCopiesLeave) {
    rt::SceneManager::Instance().Register("score-test", [](rt::Scene& scene) {
        scene.CreateObject("ScoreManager").AddComponent<game::ScoreManager>();
    });
    rt::SceneManager::Instance().LoadNow(host.scene(), "score-test");
    game::ScoreManager* first = game::ScoreManager::Instance();
    ASSERT_TRUE(first);
    first->AddScore(30);
    rt::SceneManager::Instance().LoadNow(host.scene(), "score-test");
    Frames(1);
    EXPECT_EQ(game::ScoreManager::Instance(), first);
    EXPECT_EQ(first->currentScore, 30) << "only the game manager's actions reset it";
    EXPECT_EQ(host.scene().CountOf<game::ScoreManager>(), 1u);
}

} // namespace
