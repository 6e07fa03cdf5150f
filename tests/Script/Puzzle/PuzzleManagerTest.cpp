/*
 * Checks the puzzle manager from choosing positions to clearing up. Selected positions feed
 * GenerateGaps and GenerateBoxes, and several tests write those positions directly, which replaces
 * the selection step with known coordinates. The generated gaps, boxes and piece sprites are kept
 * in lists where the same index means the same pair. StartPuzzleEvent and EndPuzzleEvent wrap
 * generation and clearing in an active state that refuses a second start or an end while idle.
 */
#include "Script/Puzzle/PuzzleManager.h"

#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "tests/Script/Puzzle/PuzzleRig.h"

#include <gtest/gtest.h>

namespace {

using puzzletest::PuzzleRig;

using PuzzleManagerTest = PuzzleRig;

TEST_F(PuzzleManagerTest, ASpacingOfExactlyTheMinimumIsAccepted) {
    game::PuzzleManager& p = MakePuzzle();
    EXPECT_FALSE(p.IsPositionTooClose({0, 0})) << "the first position";
    p.EditSelectedPositions() = {{0, 0}};
    EXPECT_FALSE(p.IsPositionTooClose({1.5f, 0})) << "1.5 x the gap's side";
    EXPECT_FALSE(p.IsPositionTooClose({0, -1.5f}));
    EXPECT_TRUE(p.IsPositionTooClose({1.49f, 0}));
    // The spacing is now 1.5 * 2 = 3, although the two positions differ only along the shorter
    // side.
    p.gapSize = {1, 2};
    EXPECT_TRUE(p.IsPositionTooClose({2.9f, 0})) << "the larger side sets the spacing";
    EXPECT_FALSE(p.IsPositionTooClose({3, 0}));
}

TEST_F(PuzzleManagerTest, PiecesComeFromUnderTheirGapsAndStayInsideThePicture) {
    // 200 x 160 pixels at 50 per unit: 4 x 3.2 units; a 1-unit piece is 50 pixels.
    game::PuzzleManager& p = MakePuzzle();
    Frames(1);
    // Takes the selection area from the picture, which fixes the scale between gap positions and
    // pixels.
    p.SyncSpriteSizes();
    ASSERT_FLOAT_EQ(p.selectionArea.x, 4);
    struct Case {
        rt::Vec2 gap;
        int x0, y0; // the piece's lower-left pixel in the picture
    };
    // The piece starts at the picture's centre plus 50 pixels per unit, less 25, clamped to 0 ..
    // 150 across and 0 .. 110 up. For (-1, 0.5) that is (100 - 50 - 25, 80 + 25 - 25) = (25, 80).
    // For (1.9, -1.5) it is (170, -20), clamped to (150, 0).
    const Case cases[] = {
        {{0, 0}, 75, 55},        // the centre: (100, 80) less half a piece
        {{-1, 0.5f}, 25, 80},    // a quarter from the left, (100 + 25) from the bottom
        {{10, 10}, 150, 110},    // far outside: clamped to the last whole piece
        {{-10, -10}, 0, 0},      // and to the first
        {{1.9f, -1.5f}, 150, 0}, // near the corner: the block is pushed inside
    };
    for (const Case& c : cases)
        p.EditSelectedPositions().push_back(c.gap);
    p.GenerateBoxes();
    ASSERT_EQ(p.PuzzleSprites().size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        const auto& texture = p.PuzzleSprites()[k]->texture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 50);
        EXPECT_EQ(texture->height(), 50);
        // The picture stores each pixel's own coordinates in red and green, so two opposite
        // corners show where the piece was cut and that it was neither shifted nor scaled.
        EXPECT_EQ(texture->GetPixel32(0, 0),
                  (rt::Color32{std::uint8_t(cases[k].x0), std::uint8_t(cases[k].y0), 7, 255}));
        EXPECT_EQ(texture->GetPixel32(49, 49),
                  (rt::Color32{std::uint8_t(cases[k].x0 + 49), std::uint8_t(cases[k].y0 + 49), 7, 255}));
        EXPECT_FLOAT_EQ(p.PuzzleSprites()[k]->worldSize().x, 1) << "a piece is boxSize wide";
    }
}

TEST_F(PuzzleManagerTest, GapsAndBoxesScaleWithTheBackgroundDensity) {
    struct Case {
        float pixelsPerUnit;
        int gapSide;
        float scale;
    };
    // Sizes follow density / 50: at 100 pixels per unit the gap texture doubles from 64 to 128 and
    // the collider becomes (2, 3). At 10 the same rule gives 12.8, yet the texture is 16 wide,
    // while the scale stays at 0.2.
    for (const Case& c : {Case{50, 64, 1}, Case{100, 128, 2}, Case{10, 16, 0.2f}}) {
        SCOPED_TRACE(c.pixelsPerUnit);
        game::PuzzleManager& p = MakePuzzle(c.pixelsPerUnit, static_cast<int>(4 * c.pixelsPerUnit),
                                            static_cast<int>(3 * c.pixelsPerUnit));
        p.gapSize = {1, 1.5f};
        EXPECT_FLOAT_EQ(p.BackgroundDensity(), c.pixelsPerUnit);
        p.EditSelectedPositions() = {{0, 0}};
        p.GenerateGaps();
        p.GenerateBoxes();
        rt::SceneObject* gap = p.GeneratedGaps().at(0).get();
        rt::SceneObject* box = p.GeneratedBoxes().at(0).get();
        ASSERT_TRUE(gap && box);
        EXPECT_EQ(gap->name(), "Gap_0");
        EXPECT_EQ(box->name(), "Box_0");
        EXPECT_EQ(gap->GetComponent<rt::SpriteRenderer>()->sprite->texture()->width(), c.gapSide);
        const rt::Vec2 collider = gap->GetComponent<rt::BoxCollider>()->size();
        EXPECT_FLOAT_EQ(collider.x, c.scale);
        EXPECT_FLOAT_EQ(collider.y, 1.5f * c.scale);
        EXPECT_FLOAT_EQ(box->transform().localScale().x, c.scale);
        EXPECT_EQ(p.GetBoxForGap(gap), box);
        EXPECT_EQ(p.GetGapForBox(box), gap);
        p.ClearPuzzle();
        // The manager goes at once, so the next density starts with no other manager in the scene.
        p.object().scene().DestroyImmediate(p.object());
        Frames(1);
    }
}

TEST_F(PuzzleManagerTest, SyncAndValidation) {
    game::PuzzleManager& p = MakePuzzle(); // 4 x 3.2 units
    p.scatterArea = {9, 9};
    p.SyncSpriteSizes();
    EXPECT_FLOAT_EQ(p.selectionArea.y, 3.2f);
    EXPECT_FLOAT_EQ(p.scatterArea.x, 9) << "kept by preserveManualRanges";
    // The setter works the ranges out again by itself: scattering spans 1.5 times the picture, 4 *
    // 1.5 = 6, and movement twice, 3.2 * 2 = 6.4.
    p.SetPreserveManualRanges(false);
    EXPECT_FLOAT_EQ(p.scatterArea.x, 6);
    EXPECT_FLOAT_EQ(p.boxMovementArea.y, 6.4f);
    EXPECT_TRUE(log.Contains("移动范围: (8.00, 6.40) (自动调整)"));

    // The background's ratio is 1.25; a difference of exactly 0.1 still passes.
    struct Case {
        int W, H;
        bool pass;
    };
    for (const Case& c : {Case{135, 100, true}, Case{115, 100, true}, Case{140, 100, false}}) {
        p.sourceSprite = rt::Sprite::Whole(rt::Texture::Create(c.W, c.H), 50);
        EXPECT_EQ(p.ValidateSpriteSizes(), c.pass) << c.W;
    }
    EXPECT_TRUE(log.Contains("PuzzleManager: 精灵宽高比差异较大！背景: 1.25, 源精灵: 1.40"));
    p.sourceSprite = nullptr;
    EXPECT_FALSE(p.ValidateSpriteSizes());
}

TEST_F(PuzzleManagerTest, ACountOfZeroBuildsNothingAndTheSetterKeepsOne) {
    game::PuzzleManager& p = MakePuzzle();
    Frames(1);
    // Written straight to the field, past the setter that would raise it to one, so generation
    // itself has to cope with zero.
    p.puzzleCount = 0;
    p.GeneratePuzzle();
    EXPECT_TRUE(p.SelectedPositions().empty());
    EXPECT_TRUE(p.GeneratedGaps().empty());
    EXPECT_TRUE(p.GeneratedBoxes().empty());
    EXPECT_TRUE(log.Contains("拼图生成完成！共生成 0 个拼图块"));
    p.SetPuzzleCount(0);
    EXPECT_EQ(p.puzzleCount, 1);
    p.SetAvoidPlayerDistance(-1);
    EXPECT_FLOAT_EQ(p.avoidPlayerDistance, 0);
    // Each axis has a minimum of 1 of its own: 0.5 is raised, 20 stays.
    p.SetScatterArea({0.5f, 20});
    EXPECT_FLOAT_EQ(p.scatterArea.x, 1);
    EXPECT_FLOAT_EQ(p.scatterArea.y, 20);
    EXPECT_TRUE(log.Contains("打散范围设置为: (1.00, 20.00)"));
}

TEST_F(PuzzleManagerTest, StartTwiceWarnsAndKeepsThePuzzleEndWhileIdleWarns) {
    game::PuzzleManager& p = MakePuzzle();
    p.selectionArea = {4, 3};
    p.puzzleCount = 2;
    Frames(1);
    p.EndPuzzleEvent();
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning, "PuzzleManager: 拼图事件未在进行中"));
    EXPECT_FALSE(log.Contains("拼图已清除"));

    p.StartPuzzleEvent();
    ASSERT_EQ(p.GetGeneratedGapCount(), 2);
    // A copy, so it still names the first gaps when the manager's list is compared with it or
    // emptied.
    const auto firstGaps = p.GeneratedGaps();
    p.StartPuzzleEvent();
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning, "PuzzleManager: 拼图事件已经在进行中"));
    EXPECT_EQ(p.GeneratedGaps(), firstGaps);
    EXPECT_EQ(log.Count("PuzzleManager: 拼图事件开始"), 1);
    EXPECT_TRUE(p.IsPuzzleEventActive());

    p.EndPuzzleEvent();
    EXPECT_FALSE(p.IsPuzzleEventActive());
    // The destroyed gaps are checked only after a frame has completed their removal.
    Frames(1);
    EXPECT_FALSE(firstGaps[0]) << "the gaps went with the event";
}

TEST_F(PuzzleManagerTest, ClearingReleasesEveryPictureItMade) {
    game::PuzzleManager& p = MakePuzzle();
    p.selectionArea = {4, 3};
    p.puzzleCount = 3;
    Frames(1);
    p.StartPuzzleEvent();
    Frames(2);
    // Weak pointers watch the textures without keeping them alive; a shared pointer here would
    // make the final check fail.
    std::vector<std::weak_ptr<rt::Texture>> made;
    for (const auto& sprite : p.PuzzleSprites())
        made.push_back(sprite->texture());
    for (const auto& gap : p.GeneratedGaps())
        made.push_back(gap->GetComponent<rt::SpriteRenderer>()->sprite->texture());
    // Three pieces and three gap pictures.
    ASSERT_EQ(made.size(), 6u);
    // One pair already gone by itself: clearing still releases its piece.
    rt::Destroy(*p.GeneratedBoxes()[0].get());
    rt::Destroy(*p.GeneratedGaps()[0].get());
    Frames(1);
    // The lists still hold references to the destroyed pair, so clearing has to step over them and
    // drop the sprite all the same.
    p.ClearPuzzle();
    EXPECT_TRUE(p.PuzzleSprites().empty());
    Frames(1);
    // Expired means that no sprite, renderer or list still owns the texture.
    for (const auto& t : made)
        EXPECT_TRUE(t.expired());
}

} // namespace
