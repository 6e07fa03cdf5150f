/*
 * Checks the referee of a level: who wins when player and fish touch, how long the no-collision
 * window lasts, what pauses and resumes play, and what the end-of-level actions reset. Build sets
 * up the player, the referee and the keepers it consults, without running a frame, so a test can
 * still change the starting state. Most tests then run a frame, act on the referee directly and
 * compare game state with the log. The time scale and the stored tutorial key outlive a scene, so
 * loops over several cases set them again for each row.
 */
#include "PlayField.h"

#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Gamepad.h"
#include "Runtime/Input/Input.h"
#include "Runtime/UI/Button.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/FishDisguiseManager.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/ScoreManager.h"

#include <functional>

namespace {

using game::GameEventType;

// The referee with everything the eat rule asks about: events, disguises, the
// puzzle, the score and the level's completion.
class Referee : public gametest::PlayField {
protected:
    // A length of 0 leaves the window closed, so that lost contacts count from the start. The
    // score keeper gets an object of its own, which lets a test remove it without taking the
    // referee along.
    void Build(float noCollisionSeconds) {
        player = &MakePlayer();
        gm = &MakeReferee(noCollisionSeconds);
        rt::SceneObject& systems = gm->object();
        events = &systems.AddComponent<game::EventManager>();
        disguise = &systems.AddComponent<game::FishDisguiseManager>();
        puzzle = &systems.AddComponent<game::PuzzleManager>();
        // Without a clip there would be no sound to play; the refused eats are recognised partly
        // by the log line about it.
        puzzle->errorSound = gametest::Click("error");
        completion = &systems.AddComponent<game::LevelCompletionManager>();
        score = &host.scene().CreateObject("ScoreManager").AddComponent<game::ScoreManager>();
        pausePanel = &host.scene().CreateObject("PausePanel");
        pausePanel->SetActive(false);
        gm->pausePanel = pausePanel;
    }
    // The release gets a frame of its own, so that a second call is seen as a new press and not as
    // the same key still held.
    void PressEscape() {
        rt::Input::PressKey(rt::Key::Escape);
        Frames(1);
        rt::Input::ReleaseKey(rt::Key::Escape);
        Frames(1);
    }

    // The scene owns these objects. The pointers are null before Build and dangle once a test
    // destroys their object.
    game::PlayerController* player = nullptr;
    game::GameManager* gm = nullptr;
    game::EventManager* events = nullptr;
    game::FishDisguiseManager* disguise = nullptr;
    game::PuzzleManager* puzzle = nullptr;
    game::LevelCompletionManager* completion = nullptr;
    game::ScoreManager* score = nullptr;
    rt::SceneObject* pausePanel = nullptr;
};

// ---- the eat rule ------------------------------------------------------------

enum class Outcome { Eats, LosesLife, Nothing, Refused };

// The flags set the surroundings of one contact: whether the inverted event is active, whether a 3
// s window is open and whether the puzzle is running.
struct EatCase {
    const char* name;
    int playerLevel, fishLevel;
    bool inverted, window, puzzle;
    Outcome expected;
};

// GoogleTest finds this by argument type and prints the case name in a failure message instead of
// the raw bytes.
void PrintTo(const EatCase& c, std::ostream* os) { *os << c.name; }

// The fixture already has the test base class, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class EatRuleTest : public Referee, public ::testing::WithParamInterface<EatCase> {};

TEST_P(EatRuleTest, OutcomeOfOneContact) {
    const EatCase& c = GetParam();
    Build(c.window ? 3.0f : 0.0f);
    player->level = c.playerLevel;
    game::Fish& fish = MakeFish(c.fishLevel);
    puzzle->isPuzzleEventActive = c.puzzle;
    Frames(1);
    events->activeType = c.inverted ? GameEventType::EatMechanicInverted : GameEventType::None;
    // Every fish wears the blind-box disguise: the contact reveals it whatever follows.
    disguise->ApplyDisguiseToFish(fish);
    ASSERT_TRUE(disguise->IsFishDisguised(fish));
    // Drops the lines from start-up and from putting on the disguise, so the checks below see only
    // what the contact logs.
    log.Clear();

    gm->HandleFishCollision(*player, fish);

    EXPECT_FALSE(disguise->IsFishDisguised(fish));
    EXPECT_TRUE(log.Contains("鱼伪装被移除，显原形！"));
    // Each outcome is checked in both directions, so a row also fails when a second effect comes
    // along, such as a refused eat that costs a life.
    const bool eaten = c.expected == Outcome::Eats;
    // Destruction is put off until later in the frame, so the fish can still be asked here.
    EXPECT_EQ(fish.object().IsDestroying(), eaten);
    EXPECT_EQ(player->fishEatenCount, eaten ? 1 : 0);
    EXPECT_EQ(score->currentScore, eaten ? 10 : 0);
    EXPECT_EQ(log.Contains("Player ate fish, fish score: 10"), eaten);
    const bool hurt = c.expected == Outcome::LosesLife;
    EXPECT_EQ(player->lives, hurt ? 2 : 3);
    EXPECT_EQ(log.Contains("Player was eaten by a larger fish! Life lost."), hurt);
    const bool refused = c.expected == Outcome::Refused;
    EXPECT_EQ(log.Contains("拼图事件期间，玩家无法吃鱼！"), refused);
    EXPECT_EQ(log.Contains("PuzzleManager: 播放错误音效"), refused);
}

// The winner decides which guard matters: the window acts on lost contacts and the puzzle on won
// ones, so the two never compete. Levels below 1 count as 1 before they are compared. A level 0
// fish therefore equals a level 1 player, and under the inverted rule that contact costs a life.
INSTANTIATE_TEST_SUITE_P(
    Table, EatRuleTest,
    ::testing::Values(
        // Normal play: the player eats what is not bigger than itself.
        EatCase{"BiggerPlayerEats", 2, 1, false, false, false, Outcome::Eats},
        EatCase{"EqualLevelsEat", 1, 1, false, false, false, Outcome::Eats},
        EatCase{"BiggerFishCostsALife", 1, 2, false, false, false, Outcome::LosesLife},
        EatCase{"LevelZeroPlayerCountsAsOne", 0, 1, false, false, false, Outcome::Eats},
        EatCase{"NegativeFishCountsAsOne", 1, -3, false, false, false, Outcome::Eats},
        // Inverted: small eats big, and equal levels now cost a life.
        EatCase{"InvertedEqualLevelsCostALife", 1, 1, true, false, false, Outcome::LosesLife},
        EatCase{"InvertedZeroAndOneAreEqual", 1, 0, true, false, false, Outcome::LosesLife},
        EatCase{"InvertedBiggerPlayerCostsALife", 3, 2, true, false, false, Outcome::LosesLife},
        EatCase{"InvertedSmallerPlayerEats", 1, 2, true, false, false, Outcome::Eats},
        // The no-collision window swallows lost contacts only.
        EatCase{"WindowIgnoresABiggerFish", 1, 2, false, true, false, Outcome::Nothing},
        EatCase{"WindowStillEats", 2, 1, false, true, false, Outcome::Eats},
        EatCase{"WindowInvertedStillEats", 1, 2, true, true, false, Outcome::Eats},
        EatCase{"WindowInvertedIgnoresASmallerFish", 2, 1, true, true, false, Outcome::Nothing},
        // The puzzle refuses eats, not losses.
        EatCase{"PuzzleRefusesAnEat", 2, 1, false, false, true, Outcome::Refused},
        EatCase{"PuzzleStillCostsALife", 1, 2, false, false, true, Outcome::LosesLife},
        EatCase{"PuzzleRefusesAnInvertedEat", 1, 2, true, false, true, Outcome::Refused},
        EatCase{"WindowAndPuzzleNothingForABiggerFish", 1, 2, false, true, true, Outcome::Nothing}),
    [](const ::testing::TestParamInfo<EatCase>& info) { return std::string(info.param.name); });

TEST_F(Referee, WithoutAnEventManagerThePuzzleFlagIsNotAsked) {
    Build(0);
    // The removal takes effect in the frame below, before the contact. A level 1 fish can be eaten
    // at any player level, so only the puzzle flag could prevent this eat.
    rt::Destroy(*events);
    puzzle->isPuzzleEventActive = true;
    game::Fish& fish = MakeFish(1);
    Frames(1);
    gm->HandleFishCollision(*player, fish);
    EXPECT_TRUE(fish.object().IsDestroying());
}

TEST_F(Referee, WithoutAScoreKeeperTheFishIsStillEatenButScoresNothing) {
    Build(0);
    host.scene().DestroyImmediate(score->object());
    // Any score would reach a target of 0, so a level that stays incomplete shows that the check
    // was not made at all.
    completion->targetScore = 0;
    game::Fish& fish = MakeFish(1);
    Frames(1);
    gm->HandleFishCollision(*player, fish);
    EXPECT_TRUE(fish.object().IsDestroying());
    EXPECT_EQ(player->fishEatenCount, 1);
    EXPECT_FALSE(log.Contains("Player ate fish"));
    EXPECT_FALSE(completion->levelCompleted) << "no score, no completion check";
}

TEST_F(Referee, TheEatThatReachesTheTargetCompletesTheLevelOnce) {
    Build(0);
    // Completing the level would otherwise stop the clock, and play could not go on to the second
    // eat.
    completion->pauseGameOnComplete = false;
    Frames(1);
    // 95 + 10 = 105 passes the target of 100 without ever equalling it.
    score->currentScore = 95;
    gm->HandleFishCollision(*player, MakeFish(1));
    EXPECT_TRUE(completion->levelCompleted);
    EXPECT_EQ(score->currentScore, 105);
    gm->HandleFishCollision(*player, MakeFish(1));
    EXPECT_EQ(score->currentScore, 115) << "the score counts on while play goes on";
    EXPECT_EQ(log.Count("LevelCompletionManager: 关卡 1 完成！目标积分 100 已达成！"), 1);
    // The completion manager logs this text when it is asked again after completion. Its absence
    // shows that the eat rule looks at the completed state first.
    EXPECT_FALSE(log.Contains("防止重复调用")) << "the eat rule does not ask twice";
}

// ---- the window --------------------------------------------------------------

TEST_F(Referee, TheWindowRunsInScaledTimeAndNotWhilePaused) {
    Build(1);
    Frames(1);
    EXPECT_TRUE(gm->IsNoCollisionActive());
    gm->PauseGame();
    // Pausing also stops the clock, which would hide the cause. With the clock running again, only
    // the pause state can hold the countdown through 2 s, twice the window's length.
    rt::Time::SetTimeScale(1); // running time alone does not count while paused
    Seconds(2);
    EXPECT_NEAR(gm->GetRemainingNoCollisionTime(), 1.0f, 0.03f);
    gm->ResumeGame();
    Seconds(1.1f);
    EXPECT_FALSE(gm->IsNoCollisionActive());
    EXPECT_EQ(gm->GetRemainingNoCollisionTime(), 0.0f) << "stops at 0, never below";
}

TEST_F(Referee, WindowLengthCannotGoNegative) {
    Build(0);
    Frames(1);
    gm->SetNoCollisionTime(-2);
    EXPECT_TRUE(log.Contains("GameManager: 无碰撞时间已设置为 0 秒"));
    // The reset reopens the window with the stored length. -2 was stored as 0, so the window is
    // closed again at once.
    gm->ResetNoCollisionTime();
    EXPECT_FALSE(gm->IsNoCollisionActive());
}

// ---- Escape ------------------------------------------------------------------

class EscapeTest;

// The case refers to the fixture and the fixture takes the case as its parameter, so the fixture
// is declared ahead and the setup step receives it by reference.
struct EscapeCase {
    const char* name;
    std::function<void(EscapeTest&)> before; // before the first frame
    int presses;
    float timeScaleAfter;
    bool pausePanelAfter;
    const char* lastLog; // nullptr: neither paused nor resumed
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

// The helpers are public because the lambdas in the table call them from outside, where the
// protected members of Referee can't be reached.
class EscapeTest : public Referee, public ::testing::WithParamInterface<EscapeCase> {
public:
    void Pause() { gm->PauseGame(); }
    void GameOver() { gm->GameOver(); }
    void Complete() { completion->CompleteLevel(); }
    // Has to run before the first frame, which is when the referee decides whether to hold the
    // clock for a first run.
    void ForgetTutorial() { rt::SettingsStore::Instance().DeleteKey(game::GameManager::HasSeenTutorialKey); }
    enum class Source { Escape, PadStart, PauseButton };
    // Escape or a pad's Start pressed for a frame, or the touch HUD's pause clicked.
    void Press(Source source) {
        if (source == Source::Escape) {
            PressEscape();
            return;
        }
        if (source == Source::PauseButton) {
            pauseButton->Click();
            Frames(1);
            return;
        }
        // Slot 3 and not the first one, so code that reads only the first pad would fail.
        rt::Gamepad::Connect(3, "Test Pad");
        rt::Gamepad::PressButton(3, rt::GamepadButton::Start);
        Frames(1);
        rt::Gamepad::ReleaseButton(3, rt::GamepadButton::Start);
        Frames(1);
    }
    void Check(Source source);
    rt::Button* pauseButton = nullptr;
};

TEST_P(EscapeTest, PausesAndResumes) { Check(Source::Escape); }
// Start on a pad is the same key, under the same guards.
TEST_P(EscapeTest, StartOnAPadDoesTheSame) { Check(Source::PadStart); }
// So is the touch HUD's pause button.
TEST_P(EscapeTest, ThePauseButtonDoesTheSame) { Check(Source::PauseButton); }

void EscapeTest::Check(Source source) {
    const EscapeCase& c = GetParam();
    Build(0);
    pauseButton = &host.scene().CreateObject("PauseButton").AddComponent<rt::Button>();
    gm->pauseButton = pauseButton;
    // The setup runs before the first frame and the log is cleared after it. A pause made here is
    // thus part of the starting state and can't pass for the result of a press.
    if (c.before)
        c.before(*this);
    Frames(1);
    log.Clear();
    for (int i = 0; i < c.presses; ++i)
        Press(source);
    EXPECT_EQ(rt::Time::timeScale(), c.timeScaleAfter);
    EXPECT_EQ(pausePanel->activeSelf(), c.pausePanelAfter);
    if (c.lastLog) {
        // Asserted, because back() on an empty list is undefined.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back().text, c.lastLog);
    } else {
        EXPECT_FALSE(log.Contains("游戏已暂停"));
        EXPECT_FALSE(log.Contains("游戏已恢复"));
    }
}

// In the rows that ignore the press, the clock already stands at 0 with the panel hidden, and a
// press must change neither. A wrong resume would show as a time scale of 1, a wrong pause as an
// open panel.
INSTANTIATE_TEST_SUITE_P(
    Table, EscapeTest,
    ::testing::Values(
        EscapeCase{"RunningPauses", nullptr, 1, 0, true, "游戏已暂停"},
        EscapeCase{"PausedResumes", [](EscapeTest& t) { t.Pause(); }, 1, 1, false, "游戏已恢复"},
        EscapeCase{"TwicePausesAndResumes", nullptr, 2, 1, false, "游戏已恢复"},
        EscapeCase{"GameOverIgnoresIt", [](EscapeTest& t) { t.GameOver(); }, 1, 0, false, nullptr},
        EscapeCase{"GameOverIgnoresItTwice", [](EscapeTest& t) { t.GameOver(); }, 2, 0, false, nullptr},
        EscapeCase{"LevelCompleteScreenIgnoresIt", [](EscapeTest& t) { t.Complete(); }, 2, 0, false, nullptr},
        EscapeCase{"FirstRunHoldIgnoresIt", [](EscapeTest& t) { t.ForgetTutorial(); }, 1, 0, false, nullptr},
        EscapeCase{"FirstRunHoldIgnoresItTwice", [](EscapeTest& t) { t.ForgetTutorial(); }, 2, 0, false,
                   nullptr}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

// Sent to the background (a phone's home button), a running level comes back paused;
// the end screens, the first-run hold and a level already paused are left alone.
TEST_F(Referee, GoingToTheBackgroundPausesARunningLevelOnly) {
    enum class Before { Running, Paused, GameOver, FirstRun };
    // The one log line of the paused row comes from the pause made beforehand; going to the
    // background adds none. Game over counts as paused without logging it, and a first run isn't
    // paused although it is held.
    const struct {
        const char* name;
        Before before;
        bool pausedAfter;
        int pauseLogs;
    } rows[] = {
        {"running", Before::Running, true, 1},
        {"paused", Before::Paused, true, 1},
        {"game over", Before::GameOver, true, 0},
        {"first run", Before::FirstRun, false, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        rt::SettingsStore::Instance().SetInt(game::GameManager::HasSeenTutorialKey, 1);
        rt::Time::SetTimeScale(1);
        Build(0);
        Frames(1);
        if (r.before == Before::Paused)
            gm->PauseGame();
        else if (r.before == Before::GameOver)
            gm->GameOver();
        else if (r.before == Before::FirstRun)
            rt::SettingsStore::Instance().DeleteKey(game::GameManager::HasSeenTutorialKey);
        // Leaving and coming back are both reported, so the expected state is the one after the
        // return: a level paused on the way out stays paused.
        host.NotifyPause(true);
        host.NotifyPause(false);
        EXPECT_EQ(gm->IsGamePaused(), r.pausedAfter);
        EXPECT_EQ(log.Count("游戏已暂停"), r.pauseLogs);
        log.Clear();
        // Build creates these four objects anew for each row, and leftovers would put two referees
        // in the scene. The other keepers sit on the referee's object and go with it.
        host.scene().DestroyImmediate(gm->object());
        host.scene().DestroyImmediate(player->object());
        host.scene().DestroyImmediate(*pausePanel);
        host.scene().DestroyImmediate(*host.scene().FindObject("ScoreManager"));
    }
}

// ---- the first-run gate and the delayed lives refresh --------------------------

TEST_F(Referee, FirstRunGateHoldsTimeWithoutPausing) {
    struct Row {
        bool present;
        int value;
        float scale;
    };
    // Only a stored 1 lets the clock run. A missing key, 0 and even 2 all hold it at 0.
    for (Row row : {Row{false, 0, 0}, Row{true, 0, 0}, Row{true, 2, 0}, Row{true, 1, 1}}) {
        host.scene().Clear();
        rt::Time::SetTimeScale(1);
        auto& settings = rt::SettingsStore::Instance();
        settings.DeleteAll();
        if (row.present)
            settings.SetInt(game::GameManager::HasSeenTutorialKey, row.value);
        auto& referee = MakeReferee();
        Frames(1);
        EXPECT_EQ(rt::Time::timeScale(), row.scale) << row.present << " " << row.value;
        EXPECT_FALSE(referee.IsGamePaused());
    }
}

// ---- end-of-level actions ----------------------------------------------------

TEST_F(Referee, NextLevelResetsEverythingBeforeAnyTransition) {
    Build(3);
    // Outlasts the 3 s window, so that an open window after NextLevel must have been started by
    // it.
    Seconds(3.5f);
    ASSERT_FALSE(gm->IsNoCollisionActive());
    score->currentScore = 250;
    player->lives = 1;
    completion->CompleteLevel();
    ASSERT_EQ(rt::Time::timeScale(), 0.0f);
    log.Clear();

    gm->NextLevel();

    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(completion->levelCompleted);
    EXPECT_EQ(score->currentScore, 0);
    EXPECT_EQ(player->lives, 3);
    EXPECT_TRUE(gm->IsNoCollisionActive());
    // No frame has run since the reset, so the full length is still left.
    EXPECT_NEAR(gm->GetRemainingNoCollisionTime(), 3.0f, 1e-6f);
    // The last line in the log, so the resets and whatever they log come before it.
    EXPECT_EQ(log.lines().back().text, "Next Level!");
    EXPECT_FALSE(rt::SceneManager::Instance().loadPending()) << "without a transition nothing is loaded";
}

TEST_F(Referee, RestartResetsTheKeepersAndTheClock) {
    Build(0);
    Frames(1);
    score->currentScore = 40;
    player->lives = 0;
    gm->GameOver();
    // No frame follows, so the checks below hold only if the restart does all its resetting within
    // the call.
    gm->RestartGame();
    EXPECT_EQ(rt::Time::timeScale(), 1.0f);
    EXPECT_FALSE(gm->IsGamePaused());
    EXPECT_EQ(score->currentScore, 0);
    EXPECT_EQ(player->lives, 3);
    EXPECT_TRUE(log.Contains("LevelCompletionManager: 关卡 1 完成状态已重置"));
    EXPECT_TRUE(log.Contains("Score reset to 0"));
}

} // namespace
