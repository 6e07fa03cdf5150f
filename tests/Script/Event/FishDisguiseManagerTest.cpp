// The blind box: every fish wears the player's picture at one height, a reveal puts
// the fish back as it was, and the picture turns with the fish it hides.
#include "Script/Event/FishDisguiseManager.h"
#include "../PlayField.h"
#include "Runtime/Core/Scene.h"
#include "Script/Event/EventManager.h"

#include <cmath>

namespace {

using gametest::PlayField;

class FishDisguiseManagerTest : public PlayField {
protected:
    void SetUp() override {
        // The override replaces the base version, so PlayField's own preparation runs only through
        // this call.
        PlayField::SetUp();
        player = &MakePlayer();
        disguise = &host.scene().CreateObject("Disguise").AddComponent<game::FishDisguiseManager>();
        // The keeper looks for the player when it starts, so the player is created first and one
        // frame lets the start run.
        Frames(1);
    }
    // Null when the fish has no overlay, so a test asserts the result before using it where that
    // is in question.
    static rt::SceneObject* Overlay(game::Fish& fish) { return fish.object().FindChild("DisguiseOverlay"); }
    static rt::SpriteRenderer& Own(game::Fish& fish) { return *fish.GetComponent<rt::SpriteRenderer>(); }
    std::shared_ptr<rt::Sprite> PlayerPicture() { return player->GetComponent<rt::SpriteRenderer>()->sprite; }
    // Counts instead of searching by name, since a search would hide a second overlay. One already
    // marked for destruction can still be a child until the frame has run, so it is left out.
    int Overlays(game::Fish& fish) {
        int n = 0;
        for (std::size_t i = 0; i < fish.object().childCount(); ++i)
            n += fish.object().child(i).name() == "DisguiseOverlay" && !fish.object().child(i).IsDestroying();
        return n;
    }
    int WarningsAndErrors() {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.level != rt::LogLevel::Info;
        return n;
    }

    game::PlayerController* player = nullptr;
    game::FishDisguiseManager* disguise = nullptr;
};

// The wanted height in world units is the player's x scale times a factor for its level. The
// fish's own scale must cancel out, so a fish three times as large gets an overlay with a third of
// the local scale.
TEST_F(FishDisguiseManagerTest, ThePictureIsAsHighAsThePlayersScaleTimesItsLevelsFactorOnEveryFish) {
    struct Case {
        int level;
        float scaleX, height;
    };
    // The factor is 4.3 up to level 2, 9.8 at level 3 and 5 from the level 4 row on. So level 2 at
    // scale 0.5 gives 0.5 * 4.3 = 2.15, and level 9 at scale 2 gives 2 * 5 = 10.
    const Case cases[] = {
        {0, 1, 4.3f}, // counts as level 1
        {1, 1, 4.3f}, {2, 0.5f, 2.15f}, {3, 1, 9.8f}, {4, 1, 5}, {9, 2, 10},
    };
    game::Fish& plain = MakeFish(1, {2, 0});
    game::Fish& tall = MakeFish(1, {4, 0});
    game::Fish& flat = MakeFish(1, {6, 0});
    Frames(1);
    tall.transform().SetLocalScale({3, 3, 1});
    flat.transform().SetLocalScale({1, 0, 1});
    const float h = PlayerPicture()->worldSize().y;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", scale " << c.scaleX);
        player->level = c.level;
        player->transform().SetLocalScale({c.scaleX, 1.7f, 1}); // only x counts
        disguise->ApplyDisguiseToAllFish();
        for (game::Fish* fish : {&plain, &tall}) {
            rt::SceneObject* o = Overlay(*fish);
            ASSERT_TRUE(o);
            EXPECT_NEAR(o->transform().lossyScale().y * h, c.height, 1e-4f);
        }
        // A fish flattened to nothing divides by 0.0001 instead of 0.
        rt::SceneObject* o = Overlay(flat);
        ASSERT_TRUE(o);
        // The local scale is checked here because the world scale under a parent of height 0 is 0
        // as well. The value runs into the thousands, so it is compared as a ratio to the expected
        // one, not by an absolute difference.
        EXPECT_NEAR(o->transform().localScale().y / (c.height / (0.0001f * h)), 1, 1e-4f);
        disguise->RemoveDisguiseFromAllFish();
        // Lets the removed overlays disappear, so that the search by name in the next case cannot
        // find an old one.
        Frames(1);
    }
}

TEST_F(FishDisguiseManagerTest, DisguisingTwiceKeepsOneOverlayAndARevealPutsTheFishBackAsItWas) {
    disguise->disguiseColor = {1, 1, 1, 0.9f};
    // The second round starts with a hidden renderer: a reveal has to restore the earlier state,
    // not simply switch the renderer on.
    for (bool wasShown : {true, false}) {
        SCOPED_TRACE(wasShown ? "shown" : "hidden before");
        game::Fish& fish = MakeFish(1, {3, 1}, 2);
        fish.size = 1.5f;
        rt::SpriteRenderer& own = Own(fish);
        // Colour, order and flip get unusual values, so that a reveal or a copy that falls back on
        // defaults is noticed.
        own.color = {0.3f, 0.4f, 0.5f, 0.6f};
        own.sortingOrder = 7;
        own.flipY = true;
        own.SetEnabled(wasShown);
        const auto picture = own.sprite;
        Frames(2);
        auto* body = fish.object().GetComponent<rt::PhysicsBody>();
        // Velocity and position are noted after the body has moved for two frames. No frame runs
        // until they are compared, so a difference could come only from the disguise.
        const rt::Vec2 v = body->velocity();
        const rt::Vec3 at = fish.transform().position();

        disguise->ApplyDisguiseToFish(fish);
        // A repeated call must not record the fish anew. Its renderer is already off by now, and
        // storing that as the original state would leave the fish invisible after the reveal.
        disguise->ApplyDisguiseToFish(fish);
        disguise->ApplyDisguiseToAllFish();
        EXPECT_EQ(Overlays(fish), 1);
        EXPECT_TRUE(disguise->IsFishDisguised(fish));
        EXPECT_FALSE(own.enabled());
        auto* cover = Overlay(fish)->GetComponent<rt::SpriteRenderer>();
        EXPECT_EQ(cover->sprite, PlayerPicture());
        EXPECT_EQ(cover->color, disguise->disguiseColor);
        EXPECT_EQ(cover->sortingOrder, 7);
        EXPECT_TRUE(cover->flipY);
        EXPECT_FLOAT_EQ(disguise->GetOriginalSize(&fish), 1.5f);
        EXPECT_EQ(body->velocity(), v) << "it swims on unchanged";
        EXPECT_EQ(fish.transform().position(), at);
        // The picture turns with the fish it hides.
        own.flipX = !own.flipX;
        own.flipY = false;
        // The fish's own renderer is switched off, but its flip flags remain the source that the
        // overlay is matched to.
        disguise->SyncDisguiseFlip(fish);
        EXPECT_EQ(cover->flipX, own.flipX);
        EXPECT_FALSE(cover->flipY);

        disguise->RemoveDisguiseFromFish(fish);
        EXPECT_FALSE(disguise->IsFishDisguised(fish));
        EXPECT_EQ(own.sprite, picture);
        EXPECT_EQ(own.color, (rt::Color{0.3f, 0.4f, 0.5f, 0.6f}));
        EXPECT_EQ(own.enabled(), wasShown);
        Frames(1);
        EXPECT_EQ(Overlays(fish), 0);
        // Removed at once, so that the next round's pass over all fish meets only its own fish.
        host.scene().DestroyImmediate(fish.object());
    }
    EXPECT_FLOAT_EQ(disguise->GetOriginalSize(nullptr), 0);
}

// A record outlives its fish: destroying the fish does not shrink the count, and only the full
// reveal drops it. That reveal must pass over the dead entry without a warning and still restore
// the others.
TEST_F(FishDisguiseManagerTest, RevealingAllDropsTheRecordsOfFishDestroyedMeanwhile) {
    game::Fish& kept = MakeFish(1, {2, 0});
    game::Fish& eaten = MakeFish(1, {3, 0});
    game::Fish& other = MakeFish(1, {4, 0});
    auto& bare = host.scene().CreateObject("Bare").AddComponent<game::Fish>(); // no picture of its own
    Frames(1);
    disguise->ApplyDisguiseToAllFish();
    EXPECT_EQ(disguise->disguisedCount(), 3u);
    EXPECT_FALSE(disguise->IsFishDisguised(bare));
    rt::Destroy(eaten.object());
    Frames(1);
    EXPECT_EQ(disguise->disguisedCount(), 3u) << "kept until the next full reveal";
    // Cleared so that the count at the end covers only the reveal and the frame after it.
    log.Clear();
    disguise->RemoveDisguiseFromAllFish();
    EXPECT_EQ(disguise->disguisedCount(), 0u);
    EXPECT_TRUE(Own(kept).enabled());
    EXPECT_TRUE(Own(other).enabled());
    Frames(1);
    EXPECT_EQ(Overlays(kept) + Overlays(other), 0);
    EXPECT_EQ(WarningsAndErrors(), 0);
}

TEST_F(FishDisguiseManagerTest, AFishTurnedAwayFromThePlayerDuringTheEventTurnsItsPictureToo) {
    auto& events = host.scene().CreateObject("Events").AddComponent<game::EventManager>();
    game::Fish& fish = MakeFish(1, {2, 0}); // right of the player, swimming left
    fish.moveRight = false;
    Frames(1);
    // From here on the test calls nothing on the keeper: the event itself has to put on the
    // disguise and pass the turn along.
    events.TriggerEvent(game::GameEventType::FishBlindBox, "盲盒", 10);
    Seconds(1.7f); // the Ready phase, then the first passes of the escape
    ASSERT_TRUE(disguise->IsFishDisguised(fish));
    EXPECT_TRUE(log.Contains("鱼在玩家右边向左游，改为向右游 (距离: 2.0)"));
    EXPECT_TRUE(fish.moveRight);
    EXPECT_TRUE(Own(fish).flipX);
    // With the fish's own renderer hidden, this flip is the one the player sees.
    EXPECT_TRUE(Overlay(fish)->GetComponent<rt::SpriteRenderer>()->flipX);
}

TEST_F(FishDisguiseManagerTest, WithoutAPlayerPictureNothingIsDisguisedAndEachAttemptWarns) {
    enum class Player { None, NoRenderer, NoPicture };
    for (Player p : {Player::None, Player::NoRenderer, Player::NoPicture}) {
        SCOPED_TRACE(static_cast<int>(p));
        // This also removes the player and the keeper made in SetUp, so the fixture's two pointers
        // must not be used in this test; the loop works with its own manager.
        host.scene().Clear();
        log.Clear();
        if (p != Player::None) {
            auto& o = host.scene().CreateObject("Player");
            if (p == Player::NoPicture)
                o.AddComponent<rt::SpriteRenderer>();
            o.AddComponent<game::PlayerController>();
        }
        auto& manager = host.scene().CreateObject("Disguise").AddComponent<game::FishDisguiseManager>();
        game::Fish& fish = MakeFish(1, {2, 0});
        Frames(1);
        // Both sides are bools: the start-up warning must appear when there is no controller and
        // must be absent in the other two cases.
        EXPECT_EQ(log.ContainsAt(rt::LogLevel::Warning,
                                 "FishDisguiseManager: 未找到PlayerController，无法同步主角精灵图"),
                  p == Player::None);
        manager.ApplyDisguiseToAllFish();
        manager.ApplyDisguiseToFish(fish);
        // One warning from each of the two calls above.
        EXPECT_EQ(log.Count("FishDisguiseManager: 无法获取主角精灵图，跳过伪装"), 2);
        EXPECT_FALSE(manager.IsFishDisguised(fish));
        EXPECT_TRUE(Own(fish).enabled());
    }
}

} // namespace
