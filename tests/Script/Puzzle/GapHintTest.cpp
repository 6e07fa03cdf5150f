/*
 * Follows the hint picture of one gap from unpaired to paired. GapHint, sitting on the same object
 * as the gap, takes the sprite from the paired box during a frame, so each check comes after a
 * call to Frame.
 */
#include "Script/Puzzle/GapHint.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "Runtime/Render/Texture.h"
#include "Script/Puzzle/Gap.h"

#include <gtest/gtest.h>

namespace {

// Each call makes its own sprite, so comparing pointers tells the piece from the hole's picture.
std::shared_ptr<rt::Sprite> Picture(rt::Color c) { return rt::Sprite::Whole(rt::Texture::Create(8, 8, c)); }

// The hole shows its piece faintly once the puzzle has paired them, above the
// hole's own picture; an unpaired gap shows nothing.
TEST(GapHintTest, TheHoleShowsItsPairedPieceAboveItsOwnPicture) {
    rt::Host host;
    auto& gapObject = host.scene().CreateObject("Gap_0");
    auto& hole = gapObject.AddComponent<rt::SpriteRenderer>();
    hole.sprite = Picture({0, 0, 0, 1});
    hole.sortingOrder = 10;
    auto& gap = gapObject.AddComponent<game::Gap>();
    gapObject.AddComponent<game::GapHint>();
    host.Frame(0.02f);
    ASSERT_NE(gap.TargetImageRenderer(), nullptr);
    EXPECT_FALSE(gap.TargetImageRenderer()->enabled()) << "no box yet";

    auto& box = host.scene().CreateObject("Box_0");
    auto piece = Picture({1, 0.5f, 0, 1});
    box.AddComponent<rt::SpriteRenderer>().sprite = piece;
    // Pairing is the only step needed; the next frame fetches the box's sprite and switches the
    // hint on.
    gap.SetCorrespondingBox(&box);
    host.Frame(0.02f);
    rt::SpriteRenderer* hint = gap.TargetImageRenderer();
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(hint->sprite, piece);
    EXPECT_FLOAT_EQ(hint->color.a, gap.TargetImageAlpha());
    EXPECT_GT(hint->sortingOrder, hole.sortingOrder);
}

} // namespace
