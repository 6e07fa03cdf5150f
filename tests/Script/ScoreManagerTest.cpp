/*
 * Checks how awards change the score and how that total reaches a label, survives scene loads and
 * appears as floating text. An award of zero is replaced by the configured points per fish before
 * it is added, and the floating text has to show that replaced value. The keeper is a single
 * instance that outlives its scene, so later copies must give way to it.
 */
#include "PlayField.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/FloatingText/FloatingTextManager.h"
#include "Script/ScoreManager.h"
#include "tests/Script/FloatingText/FloatingTextStage.h"

namespace {

class ScoreManagerTest : public gametest::PlayField {};

TEST_F(ScoreManagerTest, AwardsOfZeroAreWorthTheDefault) {
    auto& score = host.scene().CreateObject("ScoreManager").AddComponent<game::ScoreManager>();
    auto& label = host.scene().CreateObject("ScoreText").AddComponent<rt::TextLabel>();
    score.SetScoreText(&label);
    score.AddScore(0);
    EXPECT_EQ(score.currentScore, 5);
    EXPECT_TRUE(log.Contains("Score added: +5, Total: 5"));
    // Only zero is replaced; a negative award is used as it is, so 5 - 8 gives -3.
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
    // The 30 points mark this instance, so a fresh copy taking its place would show up as a score
    // of 0.
    first->AddScore(30);
    rt::SceneManager::Instance().LoadNow(host.scene(), "score-test");
    Frames(1);
    EXPECT_EQ(game::ScoreManager::Instance(), first);
    EXPECT_EQ(first->currentScore, 30) << "only the game manager's actions reset it";
    EXPECT_EQ(host.scene().CountOf<game::ScoreManager>(), 1u);
}

// The floating text shows what was added, so an award of 0 reads as the default.
TEST(ScoreManagerTextTest, TheFloatingTextShowsThePointsActuallyAdded) {
    rt::SettingsStore::Instance().CloseInMemory();
    fttest::Stage stage;
    auto& texts = stage.host.scene()
                      .CreateObject("GameSystems")
                      .AddConfigured<game::FloatingTextManager>([](game::FloatingTextManager& m) {
                          m.floatingTextPrefab = fttest::TextTemplate();
                      });
    auto& score = stage.host.scene().CreateObject("ScoreManager").AddComponent<game::ScoreManager>();
    // A value other than the default 5 shows that the field is read when the award is made.
    score.scorePerFish = 7;
    stage.host.Frame(0.02f);
    const std::pair<int, const char*> rows[] = {{0, "+7"}, {20, "+20"}};
    for (const auto& [points, shown] : rows) {
        // Clearing the previous row's text leaves one active label to compare; the loop below
        // skips inactive children for the same reason.
        texts.ClearAllFloatingTexts();
        score.AddScoreWithFloatingText(points, {0, 0, 0});
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < stage.canvas->object().childCount(); ++i)
            if (auto* t = stage.canvas->object().child(i).GetComponent<rt::TextLabel>();
                t && t->object().activeSelf())
                labels.push_back(t->text);
        EXPECT_EQ(labels, std::vector<std::string>{shown}) << points;
    }
    // 7 + 20: the replaced award counts towards the total exactly as it was shown.
    EXPECT_EQ(score.currentScore, 27);
}

} // namespace
