/*
 * Checks the puzzle's gaps and the boxes that fill them: when a box counts as in its gap, what a
 * fill sets off, and how the player pushes boxes. Most tests build loose gaps and boxes with the
 * two helpers, while the scoring test lets a puzzle manager generate them through a game event. A
 * fill runs from the overlap check to the score and sound at once, and to the removal of the pair
 * about a tenth of a second later, so the tests count frames of 0.02 s closely.
 */
#include "Script/Puzzle/Box.h"
#include "Script/Puzzle/Gap.h"

#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Script/Event/EventManager.h"
#include "Script/ScoreManager.h"
#include "tests/Script/Puzzle/PuzzleRig.h"

#include <gtest/gtest.h>

namespace {

using puzzletest::PuzzleRig;

class GapBoxTest : public PuzzleRig {
protected:
    // The gap is a trigger, so a solid box can slide over it instead of being stopped at its edge.
    game::Gap& MakeGap(rt::Vec2 at, float tolerance = 0.5f) {
        auto& o = host.scene().CreateObject("Gap");
        o.transform().SetPosition(at);
        o.AddComponent<rt::BoxCollider>(rt::Vec2{1, 1}, rt::ColliderDef{.isTrigger = true});
        auto& gap = o.AddComponent<game::Gap>();
        gap.overlapTolerance = tolerance;
        return gap;
    }
    game::Box& MakeBox(rt::Vec2 at) {
        auto& o = host.scene().CreateObject("Box");
        o.transform().SetPosition(at);
        o.AddComponent<rt::PhysicsBody>(rt::PhysicsBodyDef{.gravityScale = 0});
        o.AddComponent<rt::BoxCollider>(rt::Vec2{1, 1});
        return o.AddComponent<game::Box>();
    }
};

// The limit is on the distance between the two centres, and it includes the tolerance itself.
TEST_F(GapBoxTest, ABoxAtExactlyTheToleranceFillsItsGapAHairFurtherDoesNot) {
    struct Case {
        float dx;
        bool fills;
    };
    for (const Case& c : {Case{0.5f, true}, Case{0.5001f, false}}) {
        SCOPED_TRACE(c.dx);
        game::Gap& gap = MakeGap({10, 0});
        game::Box& box = MakeBox({10 + c.dx, 0});
        gap.SetCorrespondingBox(&box.object());
        // A static body stays where it was put, so the distance under test cannot drift during the
        // frames.
        box.object().GetComponent<rt::PhysicsBody>()->SetType(rt::BodyType::Static);
        Frames(3);
        EXPECT_EQ(gap.IsFilled(), c.fills);
        rt::Destroy(gap.object());
        rt::Destroy(box.object());
        // These 0.16 s outlast the delayed removal of a filled pair, so nothing is left at this
        // spot for the next case.
        Frames(8);
    }
}

TEST_F(GapBoxTest, AnotherBoxNeverFillsAPairedGapAnyBoxFillsAnUnpairedOne) {
    game::Gap& paired = MakeGap({0, 0});
    game::Box& mine = MakeBox({5, 5});
    game::Box& stranger = MakeBox({0, 0}); // resting on the gap: contact and per-frame paths
    paired.SetCorrespondingBox(&mine.object());
    Frames(10);
    EXPECT_FALSE(paired.IsFilled());
    EXPECT_TRUE(paired.IsCorrespondingBox(&mine.object()));
    EXPECT_FALSE(paired.IsCorrespondingBox(&stranger.object()));

    // Far enough from the first gap that neither box can reach the other's gap.
    game::Gap& open = MakeGap({-6, 0});
    MakeBox({-6.2f, 0});
    Frames(2);
    EXPECT_TRUE(open.IsFilled());
    // Either the distance check or the trigger contact may find the box first, and each has its
    // own message.
    EXPECT_TRUE(log.Contains("检测到任意箱子重合！距离: 0.2, 容差: 0.5") ||
                log.Contains("触发器检测到任意箱子重合"));
}

TEST_F(GapBoxTest, AGapWhosePairIsGoneTakesAnyBox) {
    game::Gap& gap = MakeGap({0, 0});
    game::Box& gone = MakeBox({8, 0});
    gap.SetCorrespondingBox(&gone.object());
    rt::Destroy(gone.object());
    // The destruction takes effect within this frame; after it the gap's pair is gone and the gap
    // counts as unpaired.
    Frames(1);
    MakeBox({0.1f, 0});
    Frames(2);
    EXPECT_TRUE(gap.IsFilled());
}

TEST_F(GapBoxTest, FillingScoresTwentyAndRemovesThePairAfterATenthOfASecond) {
    auto& score = host.scene().CreateObject("ScoreManager").AddComponent<game::ScoreManager>();
    game::PuzzleManager& puzzle = MakePuzzle(); // a 4 x 3.2 unit picture
    auto& events = host.scene().CreateObject("Events").AddComponent<game::EventManager>();
    // The area has to fit inside the 4 x 3.2 picture.
    puzzle.selectionArea = {4, 3};
    puzzle.puzzleCount = 2;
    puzzle.successSound = gametest::Click("success");
    Frames(1);
    events.TriggerEvent(game::GameEventType::Puzzle, "拼图", -1);
    // Gives the event time to cut the pieces; the next check stops the test if they are not there.
    Seconds(1.6f);
    ASSERT_EQ(puzzle.GetGeneratedGapCount(), 2);
    // These references turn empty when their object is destroyed, which is how the removal is seen
    // below.
    rt::Ref<rt::SceneObject> gap = puzzle.GeneratedGaps()[0], box = puzzle.GeneratedBoxes()[0];
    ASSERT_TRUE(gap && box);

    // Puts the centres together, so the distance is 0 and the next frame fills the gap.
    box->transform().SetPosition(gap->transform().position());
    Frames(1);
    EXPECT_TRUE(gap->GetComponent<game::Gap>()->IsFilled());
    EXPECT_EQ(score.GetScore(), game::Gap::kFillScore);
    EXPECT_TRUE(log.Contains("PuzzleManager: 播放成功音效"));
    EXPECT_EQ(puzzle.GetCompletedPuzzleCount(), 1);
    EXPECT_FALSE(log.Contains("缺口消失，剩余缺口数量: 1")) << "told only after the delay";

    Frames(4); // 0.08 s
    EXPECT_TRUE(box) << "the box stays a moment";
    // Now 0.12 s after the fill, past the tenth of a second.
    Frames(2);
    EXPECT_FALSE(box);
    EXPECT_FALSE(gap);
    EXPECT_EQ(log.Count("缺口消失，剩余缺口数量: 1"), 1);
    EXPECT_EQ(score.GetScore(), 20) << "filled once";

    // The last gap ends the event, which clears the puzzle.
    rt::Ref<rt::SceneObject> gap2 = puzzle.GeneratedGaps()[1], box2 = puzzle.GeneratedBoxes()[1];
    // The second pair still has index 1 although the first pair is gone.
    box2->transform().SetPosition(gap2->transform().position());
    // Long enough for both the fill and the delayed removal that ends the event.
    Seconds(0.5f);
    EXPECT_EQ(score.GetScore(), 40);
    EXPECT_TRUE(log.Contains("拼图事件完成：所有缺口已消失"));
    EXPECT_FALSE(events.IsEventActive());
    EXPECT_FALSE(puzzle.IsPuzzleEventActive());
}

TEST_F(GapBoxTest, TheHintImageAndItsAlpha) {
    game::Gap& gap = MakeGap({0, 0});
    Frames(1);
    ASSERT_TRUE(gap.TargetImageRenderer());
    EXPECT_FALSE(gap.TargetImageRenderer()->enabled()) << "no hint picture";
    gap.SetTargetSprite(gametest::Picture({1, 0, 0, 1}));
    EXPECT_TRUE(gap.TargetImageRenderer()->enabled());
    struct Case {
        float in, stored;
    };
    // Alpha is clamped to 0 .. 1 and passed on to the renderer's colour at once, without a frame
    // in between.
    for (const Case& c : {Case{1.5f, 1}, Case{-2, 0}, Case{0.25f, 0.25f}}) {
        gap.SetTargetImageAlpha(c.in);
        EXPECT_FLOAT_EQ(gap.TargetImageAlpha(), c.stored);
        EXPECT_FLOAT_EQ(gap.TargetImageRenderer()->color.a, c.stored);
    }
    // The picture is still set, so this switch hides the hint by itself.
    gap.SetShowTargetImage(false);
    EXPECT_FALSE(gap.TargetImageRenderer()->enabled());
}

TEST_F(GapBoxTest, PushForceFollowsTheFormulaWithItsClamps) {
    game::PlayerController& player = MakePlayer();
    player.moveSpeed = 4;
    game::Box& box = MakeBox({3, 0});
    struct Case {
        float mass, size, resistance, force;
    };
    // The rows fit moveSpeed * size * resistance / mass. With the clamps, mass 0.05 gives 4 / 0.1
    // = 40 and size 3 gives 4 * 2 = 8; the last row is 4 * 0.5 / 2 = 1.
    const Case cases[] = {
        {1, 1, 1, 4},    {0.05f, 1, 1, 40}, // mass counts as at least 0.1
        {1, 3, 1, 8},    {1, 0.2f, 1, 2},   // size counts within 0.5 .. 2
        {2, 1, 0.5f, 1},
    };
    for (const Case& c : cases) {
        box.mass = c.mass;
        player.size = c.size;
        box.pushResistance = c.resistance;
        EXPECT_FLOAT_EQ(box.CalculatePushForce(player, {1, 0}), c.force);
    }
}

TEST_F(GapBoxTest, TheMovementBoundsStopABoxOnOneAxisOnly) {
    game::Box& box = MakeBox({0, 0});
    box.SetMovementBounds(true, {-2, -2}, {2, 2});
    EXPECT_TRUE(box.IsPositionInBounds({2, -2})) << "edges are inside";
    EXPECT_FALSE(box.IsPositionInBounds({2.01f, 0}));
    EXPECT_EQ(box.ClampPositionToBounds({5, -1}), (rt::Vec2{2, -1}));
    Frames(1);
    auto* body = box.object().GetComponent<rt::PhysicsBody>();
    body->SetPosition({1.9f, 0});
    // One step at this speed covers 0.4 units and would end at 2.3, so the box must be put back on
    // the edge at 2 and lose its x speed.
    body->SetVelocity({20, 1});
    Frames(2);
    EXPECT_FLOAT_EQ(body->position().x, 2);
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    EXPECT_GT(body->velocity().y, 0.5f) << "the other axis keeps moving";
}

TEST_F(GapBoxTest, ThePlayerPushesABoxAwayFromItself) {
    game::PlayerController& player = MakePlayer({0, 0}, true);
    player.moveSpeed = 4;
    // The player's radius of 0.3 and the box's half width of 0.5 touch at 0.8, so at 0.75 they
    // overlap from the start.
    game::Box& box = MakeBox({0.75f, 0});
    Frames(1);
    player.object().GetComponent<rt::PhysicsBody>()->SetVelocity({3, 0});
    Frames(5);
    EXPECT_TRUE(log.Contains("检测到玩家碰撞，开始推动计算"));
    EXPECT_GT(box.GetVelocity().x, 1.0f);
    EXPECT_GT(box.transform().position().x, 0.8f);
}

TEST_F(GapBoxTest, APlayerRestingAgainstABoxPushesItAwayFromItselfWhileTheyTouch) {
    // The touch begins while the box cannot be pushed, so only the push of a lasting
    // touch moves it once it can.
    const rt::Vec2 sides[] = {{0.8f, 0}, {-0.8f, 0}, {0, 0.8f}, {0, -0.8f}};
    for (rt::Vec2 side : sides) {
        SCOPED_TRACE(::testing::Message() << "box at " << side.x << ", " << side.y);
        // Each side starts from an empty scene, without the player and box of the one before.
        host.scene().Clear();
        game::PlayerController& player = MakePlayer({0, 0}, true);
        player.moveSpeed = 4;
        game::Box& box = MakeBox(side);
        box.canBePushed = false;
        Frames(2);
        ASSERT_TRUE(log.Contains("玩家碰撞箱子，但箱子不可推动"));
        box.SetCanBePushed(true);
        Frames(10);
        const rt::Vec2 moved = box.transform().position().xy() - side;
        // The dot product with the side is positive only for movement away from the player, so one
        // check serves all four directions.
        EXPECT_GT(moved.x * side.x + moved.y * side.y, 0.001f) << "away from the player";
        EXPECT_GT(box.GetVelocity().x * side.x + box.GetVelocity().y * side.y, 0.01f);
        // Otherwise the message from this side would satisfy the check at the start of the next.
        log.Clear();
    }
}

} // namespace
