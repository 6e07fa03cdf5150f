// The puzzle of level "1-1": its numbers, then key 4 in test mode cuts gaps out of
// the level's picture, and the fish, steered by the pointer, pushes a box home.
#include "Content/Art/PuzzleArt.h"
#include "Content/ControlSettings.h"
#include "Content/GameContent.h"
#include "Content/Scenes/PuzzleBuilder.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/RenderTexture.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/Event/EventManager.h"
#include "Script/Event/MagnifyArea.h"
#include "Script/Fish/Fish.h"
#include "Script/Fish/FishSpawner.h"
#include "Script/Player/PlayerController.h"
#include "Script/Puzzle/Box.h"
#include "Script/Puzzle/Gap.h"
#include "Script/Puzzle/PuzzleManager.h"
#include "Script/ScoreManager.h"
#include "scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using game::PuzzleManager;

// A piece's side in world units. Half of it is the way from a piece's centre to its edge, which
// the sums below use throughout.
constexpr float kPiece = game::PuzzleArt::kPieceSize;

// Loads "1-1" in test mode with a fixed seed and waits for game time to run, but leaves the puzzle
// unstarted. A test can thus look at the level's set-up first, or call StartPuzzle and steer the
// fish with PointAt.
class PuzzleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::SettingsStore::Instance().CloseInMemory();
        rt::SettingsStore::Instance().SetInt("HasSeenTutorial", 1);
        game::ControlSettings::Set(game::ControlMode::Pointer);
        game::GameContent::Register({.testMode = true});
        ASSERT_TRUE(driver.Load("1-1"));
        // Waits until time runs at its normal rate, for at most 600 frames: ten seconds at 60
        // frames a second.
        ASSERT_TRUE(driver.StepUntil([] { return rt::Time::timeScale() == 1; }, 600));
        puzzle = driver.scene().FindFirst<PuzzleManager>();
        player = driver.scene().FindFirst<game::PlayerController>();
        ASSERT_TRUE(puzzle && player);
    }
    // Registering without options ends test mode for the tests that follow, and a new in-memory
    // store drops the tutorial flag. The driver is a plain member, so it is destroyed only after
    // this.
    void TearDown() override {
        game::GameContent::Register();
        game::ControlSettings::Clear();
        rt::SettingsStore::Instance().CloseInMemory();
    }

    // The key goes down inside the stepped frame, so that the frame sees the press, and is let go
    // afterwards. The wait then takes the puzzle past its countdown. A failed assert leaves this
    // helper, not the test that called it.
    void StartPuzzle() {
        driver.Step(1, [](long) { rt::Input::PressKey(rt::Key::Alpha4); });
        rt::Input::ReleaseKey(rt::Key::Alpha4);
        driver.StepSeconds(1.7f);
        ASSERT_TRUE(puzzle->IsPuzzleEventActive());
    }
    // Turns a world point into pixels with the camera as it stands now. The pointer keeps its
    // place on the screen, so aiming at a fixed world point takes a new call whenever the camera
    // moves.
    void PointAt(rt::Vec2 world) {
        rt::Vec3 s = rt::Camera::Main()->WorldToScreenPoint(rt::Vec3{world.x, world.y, 0});
        rt::Input::MovePointer(rt::Input::kMouse, {s.x, s.y});
    }

    // The fixed step and seed make the run repeatable, random places included.
    rt::HeadlessDriver driver{{.timeStep = 1.0f / 60.0f, .seed = 7}};
    rt::Ref<PuzzleManager> puzzle;
    rt::Ref<game::PlayerController> player;
};

// Checks how the puzzle's areas, the player's bounds and the picture fit together, without
// starting the puzzle.
TEST_F(PuzzleSceneTest, TheNumbersOf11) {
    rt::SceneObject* background = driver.scene().FindObject("Background");
    ASSERT_TRUE(background);
    auto* picture = background->GetComponent<rt::SpriteRenderer>();
    EXPECT_EQ(puzzle->sourceSprite, picture->sprite);
    EXPECT_EQ(puzzle->backgroundSprite, picture->sprite);
    EXPECT_FLOAT_EQ(background->transform().localScale().x, 1) << "drawn at its own size";
    EXPECT_FLOAT_EQ(puzzle->BackgroundDensity(), PuzzleManager::kReferenceDensity) << "boxes at scale 1";
    // Synchronised at start-up: the picture's area is the background's.
    EXPECT_FLOAT_EQ(puzzle->selectionArea.x, picture->sprite->worldSize().x);
    EXPECT_FLOAT_EQ(puzzle->selectionArea.y, picture->sprite->worldSize().y);
    EXPECT_TRUE(puzzle->limitGapGeneration);

    // An area is a full size centred on its offset: 10 wide at offset 2 runs from -3 to 7.
    auto lo = [](rt::Vec2 area, rt::Vec2 offset) { return offset - area * 0.5f; };
    auto hi = [](rt::Vec2 area, rt::Vec2 offset) { return offset + area * 0.5f; };
    // The generation area bounds the gaps' centres, so half a piece is added on each side to cover
    // whole gaps. For a piece 2 wide, -3 to 7 becomes -4 to 8.
    const rt::Vec2 gapLo =
        lo(puzzle->gapGenerationArea, puzzle->gapGenerationOffset) - rt::Vec2{1, 1} * (kPiece / 2);
    const rt::Vec2 gapHi =
        hi(puzzle->gapGenerationArea, puzzle->gapGenerationOffset) + rt::Vec2{1, 1} * (kPiece / 2);
    const rt::Vec2 boxLo = lo(puzzle->boxMovementArea, puzzle->boxMovementOffset);
    const rt::Vec2 boxHi = hi(puzzle->boxMovementArea, puzzle->boxMovementOffset);
    // Every gap, whole, lies where a box's centre may go.
    EXPECT_GE(gapLo.x, boxLo.x);
    EXPECT_GE(gapLo.y, boxLo.y);
    EXPECT_LE(gapHi.x, boxHi.x);
    EXPECT_LE(gapHi.y, boxHi.y);
    // Beyond a box at its bounds, the player's body still fits inside its own bounds.
    const float room = game::PuzzleBuilder::kPlayerBodyWidth + kPiece / 2;
    // A box at its bound reaches half a piece further, and the fish needs its whole width beyond
    // that to push it back. The small allowance is for float rounding.
    EXPECT_LE(boxHi.x + room, player->maxX + 1e-4f);
    EXPECT_GE(boxLo.x - room, player->minX - 1e-4f);
    EXPECT_LE(boxHi.y + room, player->maxY + 1e-4f);
    EXPECT_GE(boxLo.y - room, player->minY - 1e-4f);
    const float bodyWidth = 2 * 0.34f * game::kWorldUnit * player->size;
    // Ties the constant to the real body: if the player were wider than this, the room checked
    // above would be too little.
    EXPECT_LT(bodyWidth, game::PuzzleBuilder::kPlayerBodyWidth) << "the player's body now";
    // Scattered boxes start inside their bounds, so none jumps on its first frame.
    EXPECT_GE(puzzle->scatterOffset.x - puzzle->scatterArea.x / 2, boxLo.x);
    EXPECT_LE(puzzle->scatterOffset.y + puzzle->scatterArea.y / 2, boxHi.y);
}

// Follows one piece from the cut to the score: its picture, its place, the push, and the removal
// of gap and box.
TEST_F(PuzzleSceneTest, KeyFourCutsGapsOutOfThePictureAndAPushFillsOne) {
    StartPuzzle();
    const int scoreBefore = game::ScoreManager::Instance()->GetScore();
    // Fatal, because the loop below indexes three gaps, sprites and boxes. The same index belongs
    // to the same piece in all three lists.
    ASSERT_EQ(puzzle->GetGeneratedGapCount(), 3);
    EXPECT_TRUE(driver.log().Contains("拼图事件开始：生成拼图，缺口总数: 3"));

    // Each box carries the picture from under its gap.
    const auto& bg = *puzzle->backgroundSprite->texture();
    for (std::size_t k = 0; k < 3; ++k) {
        const rt::Vec3 g = puzzle->GeneratedGaps()[k]->transform().position();
        const auto& piece = *puzzle->PuzzleSprites()[k]->texture();
        // From world to pixels with the picture centred on 0: for an area 40 wide, x = 10 is 0.75
        // of the way across, pixel 1500 of 2000.
        const int cx =
            rt::RoundToInt((g.x / puzzle->selectionArea.x + 0.5f) * static_cast<float>(bg.width()));
        const int cy =
            rt::RoundToInt((g.y / puzzle->selectionArea.y + 0.5f) * static_cast<float>(bg.height()));
        EXPECT_EQ(piece.GetPixel32(piece.width() / 2, piece.height() / 2), bg.GetPixel32(cx, cy)) << k;
        rt::SceneObject* box = puzzle->GeneratedBoxes()[k].get();
        EXPECT_GE(rt::Vec3::Distance(box->transform().position(), player->transform().position()),
                  puzzle->avoidPlayerDistance);
    }
    // The magnifier shows while the puzzle runs.
    auto* lens = driver.scene().FindFirst<game::MagnifyArea>();
    ASSERT_TRUE(lens);
    EXPECT_TRUE(lens->MagnifyCamera() && lens->MagnifyCamera()->enabled());
    EXPECT_TRUE(lens->RenderTexture());

    // A quiet reef, so that no bigger fish ends the push early.
    scenetest::QuietReef(driver);

    // Set the first box 6 units left of its gap with the fish behind it, then steer
    // the fish with the pointer to where it stands once the box sits on the gap.
    rt::Ref<rt::SceneObject> gap = puzzle->GeneratedGaps()[0], box = puzzle->GeneratedBoxes()[0];
    // Copied by value: the gap's object goes once it is filled, while the aim and the failure text
    // still need the place.
    const rt::Vec3 gp = gap->transform().position();
    const rt::Vec2 target{gp.x, gp.y};
    box->transform().SetPosition(rt::Vec3{gp.x - 6, gp.y, 0});
    // The fish starts 2.5 units clear of the box's left side, so it first closes the distance and
    // then pushes to the right.
    player->transform().SetPosition(rt::Vec3{gp.x - 6 - kPiece / 2 - 2.5f, gp.y, 0});
    driver.Step(1);
    const float reach = kPiece / 2 + 0.9f; // the box's half and the fish's nose
    bool filled = driver.StepUntil(
        [&] {
            // The reference is tested first, since a gap that has already gone has no component to
            // ask.
            if (!gap || gap->GetComponent<game::Gap>()->IsFilled())
                return true;
            const rt::Vec3 b = box->transform().position();
            // Aims at the far side of the gap from the box's heading, so the push corrects itself.
            // With the gap at (0, 0), the box at (-3, 4) and a reach of 2, the direction is (0.6,
            // -0.8) and the pointer goes to (-1.2, 1.6), up and left of the gap.
            const rt::Vec2 dir = (target - rt::Vec2{b.x, b.y}).Normalized();
            PointAt(target - dir * reach);
            return false;
        },
        60 * 10);
    ASSERT_TRUE(filled) << "box at " << rt::VectorText(box->transform().position()) << ", gap at "
                        << rt::VectorText(gp) << ", fish at "
                        << rt::VectorText(player->transform().position()) << ", frame " << driver.frame()
                        << ", time scale " << rt::Time::timeScale() << ", lives " << player->lives
                        << " bounds " << box->GetComponent<game::Box>()->useMovementBounds << " "
                        << box->GetComponent<game::Box>()->minX << " "
                        << box->GetComponent<game::Box>()->maxY;
    EXPECT_TRUE(driver.log().Contains("缺口被填充！箱子和缺口都将消失"));
    // One frame for the floating score to appear before the labels are searched.
    driver.Step(1);
    bool shown = false;
    for (auto* label : driver.scene().FindAll<rt::TextLabel>())
        shown = shown || label->text == "+20";
    EXPECT_TRUE(shown) << "the floating score";
    driver.StepSeconds(0.2f);
    // The references turn false once their objects are destroyed, a little after the fill itself.
    EXPECT_FALSE(gap);
    EXPECT_FALSE(box);
    EXPECT_TRUE(driver.log().Contains("缺口消失，剩余缺口数量: 2"));
    // An exact sum: points from anything eaten during the push would break it.
    EXPECT_EQ(game::ScoreManager::Instance()->GetScore(), scoreBefore + 20) << "eats are refused meanwhile";
    EXPECT_TRUE(puzzle->IsPuzzleEventActive()) << "two gaps still open";
}

} // namespace
