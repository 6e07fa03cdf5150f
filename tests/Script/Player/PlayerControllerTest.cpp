/*
 * Runs the player through eating, hits, contacts and control changes. Eating goes through
 * IncreaseSize, which adds to the size and the fish count and from that count works out level,
 * picture and scale. Hits go through LoseLife, called directly or reached by a contact, which
 * takes a life, starts the red blinking and ends the game through the referee at zero. The tests
 * set public fields and then run frames of 0.02 seconds, so times turn into frame counts. Start-up
 * happens in the first frame, so whether a field is set before or after it matters.
 */
#include "../PlayField.h"

#include "Runtime/Animation/AnimationController.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Script/Event/EventManager.h"
#include "Script/Maze/BigFishManager.h"
#include "Script/Player/PlayerShoot.h"

namespace {

class PlayerControllerTest : public gametest::PlayField {};

// ---- growth and levels -------------------------------------------------------

TEST_F(PlayerControllerTest, LevelsAreCountedInFishEaten) {
    struct Row {
        int fishPerLevel;
        int presetBase; // counts changed from outside before the eats
        int eats;
        int level, base;
        float progress;
        int needed;
    };
    // Progress is the fish eaten since the level's start over fishPerLevel. With 5 per level and
    // 12 eaten, levels come at 5 and 10, so the level is 3, the base 10, the progress 2 of 5 or 40
    // %, and 3 are still needed. In the last row 1 eaten against a base of 8 gives 0 % rather than
    // a negative value, and 8 - 1 = 7 needed.
    const Row rows[] = {
        {5, 0, 4, 1, 0, 80, 1},                          // the 4th fish: 80 %, one to go
        {5, 0, 5, 2, 5, 0, 5},                           // the 5th fish: level 2, progress starts over
        {5, 0, 7, 2, 5, 40, 3},                          //
        {5, 0, 12, 3, 10, 40, 3}, {1, 0, 3, 4, 3, 0, 1}, // one level per fish
        {0, 0, 3, 1, 0, 0, 0},                           // no positive count: no level, nothing to count down
        {-2, 0, 3, 1, 0, 0, 0},                          //
        {5, 8, 1, 1, 8, 0, 7}, // behind the level's start: the gap is what is needed
    };
    for (const Row& r : rows) {
        auto& player = MakePlayer();
        Frames(1);
        // Set after the start-up frame, so the eats below work on exactly these values.
        player.fishPerLevel = r.fishPerLevel;
        player.baseFishCountForLevel = r.presetBase;
        for (int i = 0; i < r.eats; ++i)
            player.IncreaseSize(0.1f);
        SCOPED_TRACE(testing::Message() << "fishPerLevel " << r.fishPerLevel << ", eats " << r.eats);
        EXPECT_EQ(player.level, r.level);
        EXPECT_EQ(player.baseFishCountForLevel, r.base);
        EXPECT_FLOAT_EQ(player.GetUpgradeProgress(), r.progress);
        EXPECT_EQ(player.GetFishNeededForNextLevel(), r.needed);
        // Despite its name this gives the number of fish still needed, as a float, and not an
        // amount of size.
        EXPECT_FLOAT_EQ(player.GetSizeNeededForNextLevel(), static_cast<float>(r.needed));
        // Size grows with each eat whether or not a level is gained, also when fishPerLevel is
        // zero or negative. The level's offset is not part of it.
        EXPECT_FLOAT_EQ(player.size, 1 + 0.1f * static_cast<float>(r.eats));
        host.scene().DestroyImmediate(player.object());
    }
}

TEST_F(PlayerControllerTest, LevelUpsChangeOffsetAndPicture) {
    const auto basic = gametest::Picture({0.5f, 0.5f, 1, 1});
    const auto third = gametest::Picture({1, 1, 0, 1});
    const auto fourth = gametest::Picture({1, 0, 1, 1});
    struct Row {
        const char* what;
        int from;
        int gained;
        bool withThird;
        std::shared_ptr<rt::Sprite> picture;
        float offset;
        bool is3, is4;
    };
    // The offset is 0.05 until a level step changes it, as the last row shows. One eat takes at
    // most one step: jumping from 1 to 4 gives the level-3 picture and 0.1, not the level-4
    // picture and 0.15. Without its picture the level-3 step is skipped whole, so offset and flags
    // stay as they were while the level itself still rises.
    const Row rows[] = {
        {"level 2: offset only", 1, 1, true, basic, 0.1f, false, false},
        {"level 3: its picture", 2, 1, true, third, 0.1f, true, false},
        {"level 4: its picture", 3, 1, true, fourth, 0.15f, false, true},
        {"1 to 4 at once takes the level-3 step only", 1, 3, true, third, 0.1f, true, false},
        {"no level-3 picture: nothing changes", 2, 1, false, basic, 0.05f, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto& player = MakePlayer();
        // Added before the first frame, so it is already there when the player starts up.
        auto& animator = player.object().AddComponent<rt::AnimationController>();
        player.defaultSprite = basic;
        player.level3Sprite = r.withThird ? third : nullptr;
        player.level4Sprite = fourth;
        player.level = r.from;
        // With one fish per level and the base at 0, the count is the number of levels gained. For
        // three levels the count is preset to 2, and the one eat makes it 3.
        player.fishPerLevel = 1;
        Frames(1);
        player.fishEatenCount = r.gained - 1; // so that one eat gains this many levels
        player.IncreaseSize(0.1f);
        EXPECT_EQ(player.level, r.from + r.gained);
        EXPECT_EQ(player.GetComponent<rt::SpriteRenderer>()->sprite, r.picture);
        EXPECT_FLOAT_EQ(player.offset.x, r.offset);
        EXPECT_FLOAT_EQ(player.offset.y, r.offset);
        // The scale is the size plus the offset: after one eat at level 2 it is 1.1 + 0.1 = 1.2,
        // while size itself stays 1.1.
        EXPECT_FLOAT_EQ(player.transform().localScale().x, 1.1f + r.offset);
        EXPECT_EQ(animator.GetBool("is3"), r.is3);
        EXPECT_EQ(animator.GetBool("is4"), r.is4);
        host.scene().DestroyImmediate(player.object());
    }
}

TEST_F(PlayerControllerTest, StartUpShowsThePictureOfTheStartLevel) {
    const auto basic = gametest::Picture({0.5f, 0.5f, 1, 1});
    const auto third = gametest::Picture({1, 1, 0, 1});
    const auto fourth = gametest::Picture({1, 0, 1, 1});
    // Level 7 stands for all levels past 4: they show the level-4 picture, as there is none beyond
    // it.
    for (auto [level, picture] : {std::pair{1, basic}, std::pair{3, third}, std::pair{7, fourth}}) {
        auto& player = MakePlayer();
        player.defaultSprite = basic;
        player.level3Sprite = third;
        player.level4Sprite = fourth;
        player.level = level;
        player.size = 0.5f;
        Frames(1);
        EXPECT_EQ(player.GetComponent<rt::SpriteRenderer>()->sprite, picture) << "level " << level;
        // With the offset of 0.05 added the scale would be 0.55. It comes in only when the player
        // grows.
        EXPECT_FLOAT_EQ(player.transform().localScale().x, 0.5f) << "no offset at start";
        host.scene().DestroyImmediate(player.object());
    }
}

// ---- lives and invincibility -------------------------------------------------

TEST_F(PlayerControllerTest, InvincibilityIgnoresASecondHitBlinksTwiceAndEnds) {
    auto& player = MakePlayer({}, true);
    player.invincibilityTime = 0.7f; // ends inside the second blink's pause
    MakeReferee();
    Frames(1);
    auto* renderer = player.GetComponent<rt::SpriteRenderer>();
    const rt::Color red{1, 0.3f, 0.3f, 0.8f};

    player.LoseLife();
    EXPECT_EQ(player.lives, 2);
    EXPECT_TRUE(log.Contains("生命减少！剩余生命: 2"));
    EXPECT_TRUE(log.Contains("开始无敌状态，持续时间: 0.7秒"));
    // Checked without a frame in between: the colour changes inside LoseLife itself.
    EXPECT_EQ(renderer->color, red);

    Frames(5);
    // Comes 0.1 seconds after the first hit, well within the 0.7 seconds.
    player.LoseLife();
    EXPECT_EQ(player.lives, 2);
    EXPECT_TRUE(log.Contains("玩家处于无敌状态，忽略伤害"));
    // A bigger fish arriving now is filtered at the contact.
    MakeFish(5, {}, 0, true);
    Frames(2);
    // This line differs from the one above: the contact is dropped before LoseLife is called,
    // while the direct call is refused inside it.
    EXPECT_TRUE(log.Contains("玩家处于无敌状态，忽略碰撞伤害"));
    EXPECT_EQ(player.lives, 2);

    // Red for 0.2 s, white for 0.2 s, again, then white for good (no third blink).
    struct Sample {
        int frame;
        bool red;
    };
    // Five frames before the second hit and two for the fish have already run.
    int at = 7;
    // Each sample lies inside a phase, so a frame more or less does not matter. Frame 15 is 0.30
    // seconds, in the first white; 27 is 0.54, in the second red; 38 is 0.76, just after the end
    // at 0.7. Frame 46 is 0.92, where a third blink would be red.
    for (Sample s :
         {Sample{15, false}, Sample{27, true}, Sample{38, false}, Sample{46, false}, Sample{55, false}}) {
        Frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(renderer->color == red, s.red) << "frame " << s.frame;
    }
    EXPECT_FALSE(player.IsInvincible());
    EXPECT_EQ(player.GetRemainingInvincibilityTime(), 0.0f);
    EXPECT_EQ(renderer->color, rt::Color::White());
    EXPECT_EQ(log.Count("无敌状态结束"), 1);
}

TEST_F(PlayerControllerTest, TheLastLifeEndsTheGameAndLaterHitsDoNothing) {
    auto& player = MakePlayer();
    player.lives = 1;
    auto& gm = MakeReferee();
    gm.hitSound = gametest::Click("hit"); // no game-over sound: a sound playing is the hit
    auto& panel = host.scene().CreateObject("GameOverPanel");
    panel.SetActive(false);
    gm.gameOverPanel = &panel;
    Frames(1);

    player.LoseLife();
    EXPECT_EQ(player.lives, 0);
    // The hit sound has to start even on the hit that ends the game.
    EXPECT_TRUE(gm.GetComponent<rt::AudioSource>()->isPlaying());
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(gm.IsGamePaused());
    EXPECT_EQ(rt::Time::timeScale(), 0.0f);
    // The game-over line comes last, so nothing may log after it during the final hit.
    EXPECT_EQ(log.lines().back().text, "Game Over! All lives lost!");

    log.Clear();
    // Takes invincibility away as a reason, so the next hit can only be ignored because no life is
    // left.
    player.EndInvincibility();
    player.LoseLife();
    EXPECT_EQ(player.lives, 0);
    EXPECT_FALSE(log.Contains("生命减少"));
    EXPECT_FALSE(log.Contains("Game Over"));

    player.lives = 5;
    player.ResetLives();
    EXPECT_EQ(player.lives, 3) << "the constant, whatever the scene started with";
}

// Forgiving lives: the last hit shows and blinks like any other, but the game goes
// on at 0; off, the same hits end it.
TEST_F(PlayerControllerTest, ForgivingModeKeepsTheGameRunningAtZeroLives) {
    for (bool forgiving : {true, false}) {
        SCOPED_TRACE(forgiving ? "forgiving" : "plain");
        // The time scale is shared by the whole process and a game over sets it to 0, so each pass
        // starts from 1 whatever ran before.
        rt::Time::SetTimeScale(1);
        auto& player = MakePlayer();
        player.lives = 1;
        player.forgivingMode = forgiving;
        auto& gm = MakeReferee();
        gm.hitSound = gametest::Click("hit");
        auto& panel = host.scene().CreateObject("GameOverPanel");
        panel.SetActive(false);
        gm.gameOverPanel = &panel;
        Frames(1);
        log.Clear();

        for (int hit = 0; hit < 3; ++hit) {
            // Without this the second and third hits would be ignored as invincible, and the two
            // modes would look alike.
            player.EndInvincibility();
            player.LoseLife();
        }
        EXPECT_EQ(player.lives, 0);
        EXPECT_EQ(panel.activeSelf(), !forgiving);
        EXPECT_EQ(gm.IsGameOver(), !forgiving);
        EXPECT_EQ(rt::Time::timeScale(), forgiving ? 1.0f : 0.0f);
        // In plain mode the first hit starts the blinking, the next pass of the loop ends it, and
        // the later hits do nothing. In forgiving mode the third hit starts it once more.
        EXPECT_EQ(player.IsInvincible(), forgiving)
            << "a hit after the last life still blinks when forgiving";
        // Only the step from 1 to 0 is a loss. Further forgiving hits blink but neither log a loss
        // nor take lives below 0.
        EXPECT_EQ(log.Count("生命减少！剩余生命: 0"), 1);
        EXPECT_EQ(log.Count("开始无敌状态，持续时间: 0.8秒"), forgiving ? 3 : 1);
        EXPECT_EQ(log.Count("Game Over! All lives lost!"), forgiving ? 0 : 1);
        host.scene().DestroyImmediate(player.object());
        host.scene().DestroyImmediate(gm.object());
        host.scene().DestroyImmediate(panel);
    }
}

// ---- contacts ----------------------------------------------------------------

TEST_F(PlayerControllerTest, OnlyTheBeginningOfAContactCounts) {
    auto& player = MakePlayer({}, true);
    // Much shorter than the second that follows, so a rule that hurt on every step of a contact
    // would take more lives.
    player.invincibilityTime = 0.2f;
    MakeReferee();
    auto& fish = MakeFish(2, {}, 0, true); // stays on top of the player
    Seconds(1);
    EXPECT_EQ(player.lives, 2) << "hurt once, though the fish stayed after the invincibility";
    EXPECT_EQ(log.Count("Player was eaten by a larger fish! Life lost."), 1);

    // Two frames away let the old contact end. Moving back then begins a new one, long after the
    // invincibility is over.
    fish.transform().SetPosition(rt::Vec2{5, 0});
    Frames(2);
    fish.transform().SetPosition(rt::Vec2{0, 0});
    Frames(2);
    EXPECT_EQ(player.lives, 1) << "touching anew counts again";
}

TEST_F(PlayerControllerTest, ALockedPlayerNeitherEatsNorIsHurt) {
    // The lock is set directly, without any score or big fish. The player has to find it on the
    // manager in the scene.
    host.scene().CreateObject("BigFishManager").AddComponent<game::BigFishManager>().isPlayerLocked = true;
    auto& player = MakePlayer({}, true);
    MakeReferee();
    // Without the lock this fish would be eaten, being of the player's own level, and the level-3
    // one would cost a life. One ignored line is expected for each.
    auto& small = MakeFish(1, {}, 0, true);
    MakeFish(3, {}, 0, true);
    Frames(2);
    EXPECT_EQ(log.Count("玩家被锁定期间，忽略碰撞，不减少生命"), 2);
    EXPECT_EQ(player.lives, 3);
    EXPECT_FALSE(small.object().IsDestroying());
    EXPECT_EQ(player.fishEatenCount, 0);
}

// ---- control modes -----------------------------------------------------------

TEST_F(PlayerControllerTest, ControlModeLinesNameTheShootingKeysWhileShootingIsOn) {
    auto& player = MakePlayer();
    auto& shoot = player.object().AddComponent<game::PlayerShoot>();
    auto& events = host.scene().CreateObject("Events").AddComponent<game::EventManager>();
    Frames(1);
    struct Row {
        bool canShoot;
        bool bully;
        bool mouse;
        const char* note;
    };
    // With shooting off there is no key note in either mode. With it on, the keys depend on both
    // the control mode and whether the bully event is running, which gives four texts.
    const Row rows[] = {
        {false, false, true, ""},
        {false, true, false, ""},
        {true, false, true, " 射击：鼠标左键向左，右键向右"},
        {true, false, false, " 射击：A键向左，D键向右"},
        {true, true, true, " 射击：鼠标左键射击，方向根据鼠标位置自动调整"},
        {true, true, false, " 射击：A/D键控制朝向，空格键射击"},
    };
    for (const Row& r : rows) {
        if (r.canShoot)
            shoot.EnableShooting();
        else
            shoot.DisableShooting();
        // The event type is written directly, so only the note's choice is tested and no event has
        // to run.
        events.activeType = r.bully ? game::GameEventType::BullyFishEvent : game::GameEventType::None;
        const std::string mode = r.mouse ? "鼠标控制" : "键盘控制";
        const std::string other = r.mouse ? "键盘控制" : "鼠标控制";
        player.SetControlMode(r.mouse);
        EXPECT_TRUE(log.Contains("控制模式设置为: " + mode + r.note)) << mode << r.note;
        EXPECT_EQ(player.useMouseControl, r.mouse);
        // The toggle names the mode it switched to, and that mode's keys.
        const Row* flipped = nullptr;
        // Looks for the row with the same shooting and event state but the other mode. The two
        // rows with shooting off have no such partner, so flipped stays null and only the mode's
        // name is checked for them.
        for (const Row& f : rows)
            if (f.canShoot == r.canShoot && f.bully == r.bully && f.mouse != r.mouse)
                flipped = &f;
        rt::Input::PressKey(player.controlModeToggleKey);
        Frames(1);
        rt::Input::ReleaseKey(player.controlModeToggleKey);
        // A frame with the key up, so the press in the next row counts as a new one.
        Frames(1);
        EXPECT_EQ(player.useMouseControl, !r.mouse);
        if (flipped)
            EXPECT_TRUE(log.Contains("控制模式切换为: " + other + flipped->note)) << other;
        else
            EXPECT_TRUE(log.Contains("控制模式切换为: " + other)) << other;
    }
}

// A fish with a solid body (no trigger) is judged like one that touches by trigger.
TEST_F(PlayerControllerTest, SolidContactsAreJudgedByTheEatRule) {
    auto& player = MakePlayer({}, true);
    MakeReferee();
    // MakeFish is called without its trigger box, and a plain box is added instead, so the contact
    // arrives as a collision and not as a trigger.
    auto solidFish = [&](int level, rt::Vec2 at) -> game::Fish& {
        auto& fish = MakeFish(level, at);
        fish.object().AddComponent<rt::BoxCollider>(rt::Vec2{1, 0.5f});
        return fish;
    };
    // Held by Ref because the fish is expected to be destroyed: the Ref then tests false, where a
    // plain reference would dangle. At 0.2 from the centre the box overlaps the player's circle of
    // 0.3 at once.
    rt::Ref<game::Fish> small = &solidFish(1, {0.2f, 0});
    Frames(3);
    EXPECT_FALSE(small) << "eaten";
    EXPECT_EQ(player.fishEatenCount, 1);
    EXPECT_EQ(player.lives, 3);

    solidFish(3, {0.2f, 0});
    Frames(3);
    EXPECT_EQ(player.lives, 2);
    EXPECT_TRUE(log.Contains("Player was eaten by a larger fish! Life lost."));

    // If the player were not invincible here, the next check would say nothing about ignored
    // contacts.
    ASSERT_TRUE(player.IsInvincible());
    solidFish(4, {-0.2f, 0});
    Frames(3);
    EXPECT_EQ(player.lives, 2) << "invincible: a solid contact is ignored";
}

} // namespace
