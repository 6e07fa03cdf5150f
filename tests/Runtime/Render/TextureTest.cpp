/*
 * Checks the pixel storage of textures, the geometry of sprites cut from them and small resampling
 * results, all in memory without drawing a frame. Textures count rows from the bottom while
 * resampled output starts at the top, so expected pixels are listed in different orders. Tests of
 * refused calls start a LogCapture first, then check both the empty or false result and the number
 * of lines logged.
 */
#include "Runtime/Render/Texture.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Render/PixelResampler.h"
#include "Runtime/Render/Sprite.h"

#include <gtest/gtest.h>

namespace {

using rt::Color32;

const Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

TEST(Texture, PixelsAreAddressedFromTheBottomLeft) {
    // Rows bottom up: red, green along the bottom row; blue, white above.
    auto tex = rt::Texture::FromPixels(2, 2, {kRed, kGreen, kBlue, kWhite});
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->GetPixel32(0, 0), kRed);
    EXPECT_EQ(tex->GetPixel32(1, 0), kGreen);
    EXPECT_EQ(tex->GetPixel32(0, 1), kBlue);
    tex->SetPixel(1, 1, rt::Color(0, 0, 0, 0.5f));
    EXPECT_EQ(tex->GetPixel32(1, 1), (Color32{0, 0, 0, 128}));
    // Half alpha is 127.5 and is stored as 128, so it reads back as about 0.502, not 0.5.
    EXPECT_NEAR(tex->GetPixel(1, 1).a, 128 / 255.0f, 1e-6f);

    auto block = tex->GetPixels32(0, 1, 2, 1);
    EXPECT_EQ(block, (std::vector<Color32>{kBlue, {0, 0, 0, 128}}));
    // A column one wide and two high: the first value goes to the lower row, so white lands at (1,
    // 0) and red at (1, 1).
    ASSERT_TRUE(tex->SetPixels32(1, 0, 1, 2, std::vector<Color32>{kWhite, kRed}));
    EXPECT_EQ(tex->GetPixel32(1, 0), kWhite);
    EXPECT_EQ(tex->GetPixel32(1, 1), kRed);
}

TEST(Texture, CopyingABlockBetweenTextures) {
    auto source = rt::Texture::Create(8, 8, rt::Color::White());
    source->SetPixel32(5, 6, kBlue);
    auto piece = rt::Texture::Create(3, 3);
    ASSERT_TRUE(piece->SetPixels32(0, 0, 3, 3, source->GetPixels32(4, 5, 3, 3)));
    EXPECT_EQ(piece->GetPixel32(1, 1), kBlue);
    EXPECT_EQ(piece->GetPixel32(0, 0), kWhite);
}

TEST(Texture, BadAccessIsReportedAndChangesNothing) {
    rt::LogCapture log;
    auto tex = rt::Texture::Create(4, 3, rt::Color::White(), "board");
    EXPECT_EQ(tex->GetPixel32(4, 0), Color32{});
    EXPECT_TRUE(log.Contains("Texture: pixel (4, 0) is outside texture board of 4x3")) << log.Dump();
    tex->SetPixel32(0, -1, kRed);
    EXPECT_TRUE(tex->GetPixels32(2, 1, 3, 1).empty());
    EXPECT_FALSE(tex->SetPixels32(0, 0, 2, 2, std::vector<Color32>(3, kRed)));
    EXPECT_TRUE(log.Contains("Texture: a block of 2x2 needs 4 pixels, got 3; texture board not written"));
    // Two colours do match a 2x1 block; what fails is the reach, as 3 + 2 goes past the width of
    // 4.
    EXPECT_FALSE(tex->SetPixels32(3, 2, 2, 1, std::vector<Color32>(2, kRed)));
    for (const Color32& p : tex->pixels32())
        EXPECT_EQ(p, kWhite);
    // One line for each of the five bad calls. The count is taken before the failed creations
    // below, so it leaves them out.
    EXPECT_EQ(log.lines().size(), 5u) << log.Dump();

    EXPECT_FALSE(rt::Texture::Create(0, 5));
    EXPECT_FALSE(rt::Texture::FromPixels(2, 2, std::vector<Color32>(3)));
}

TEST(Texture, CommitAdvancesTheVersionTheRendererUploads) {
    auto tex = rt::Texture::Create(2, 2);
    auto v = tex->version();
    tex->SetPixel32(0, 0, kRed);
    EXPECT_EQ(tex->version(), v) << "writes alone are not uploaded";
    tex->Commit();
    EXPECT_GT(tex->version(), v);
}

struct SpriteCase {
    rt::Rect rect;
    rt::Vec2 pivot;
    float ppu;
    rt::Vec2 worldSize;
    rt::Rect localBounds;
};

class SpriteGeometry : public ::testing::TestWithParam<SpriteCase> {};

// The size is the rectangle divided by the pixels a unit, and the bounds start at minus pivot
// times size. For 64 x 64 at 32 with pivot (0.5, 0) that is 2 x 2 from (-1, 0); where the
// rectangle lies in the texture plays no part.
TEST_P(SpriteGeometry, SizeAndBoundsFollowPivotAndDensity) {
    const SpriteCase& c = GetParam();
    auto sprite = rt::Sprite::Create(rt::Texture::Create(256, 128), c.rect, c.pivot, c.ppu);
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->worldSize().x, c.worldSize.x);
    EXPECT_FLOAT_EQ(sprite->worldSize().y, c.worldSize.y);
    rt::Rect b = sprite->localBounds();
    EXPECT_FLOAT_EQ(b.x, c.localBounds.x);
    EXPECT_FLOAT_EQ(b.y, c.localBounds.y);
    EXPECT_FLOAT_EQ(b.width, c.localBounds.width);
    EXPECT_FLOAT_EQ(b.height, c.localBounds.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteGeometry,
    ::testing::Values(
        SpriteCase{{0, 0, 256, 128}, {0.5f, 0.5f}, 100, {2.56f, 1.28f}, {-1.28f, -0.64f, 2.56f, 1.28f}},
        SpriteCase{{0, 0, 100, 50}, {0, 0}, 50, {2, 1}, {0, 0, 2, 1}},
        SpriteCase{{10, 20, 64, 64}, {0.5f, 0}, 32, {2, 2}, {-1, 0, 2, 2}},
        SpriteCase{{0, 0, 200, 100}, {1, 1}, 100, {2, 1}, {-2, -1, 2, 1}}));

TEST(Sprite, PixelRectRoundsHalvesToEven) {
    auto sprite = rt::Sprite::Create(rt::Texture::Create(16, 16), {0.5f, 1.5f, 10, 2.5f});
    ASSERT_TRUE(sprite);
    // Taken as edges, the right side 10.5 rounds to 10, giving a width of 10, and the top at 4
    // less the bottom at 2 gives a height of 2.
    EXPECT_EQ(sprite->pixelRect(), (rt::RectInt{0, 2, 10, 2})); // x 0.5 -> 0, y 1.5 -> 2, top 4.0
}

TEST(Sprite, RectangleOutsideTheTextureOrBadDensityIsRefused) {
    rt::LogCapture log;
    auto tex = rt::Texture::Create(32, 32);
    EXPECT_FALSE(rt::Sprite::Create(tex, {16, 0, 17, 8}));
    EXPECT_FALSE(rt::Sprite::Create(tex, {0, 0, 8, 8}, {0.5f, 0.5f}, 0));
    EXPECT_FALSE(rt::Sprite::Create(nullptr, {0, 0, 8, 8}));
    EXPECT_EQ(log.lines().size(), 3u) << log.Dump();
}

TEST(PixelResampler, ScalesFlipsAndTints) {
    // 2x1: red left, blue right. Rows of the result go top down.
    auto tex = rt::Texture::FromPixels(2, 1, {kRed, kBlue});
    std::vector<Color32> out;
    rt::ScaledCopyKey key{{0, 0, 2, 1}, 4, 2};
    EXPECT_TRUE(rt::PixelResampler::Resample(*tex, key, out));
    // No filter was set on the texture, and the colours come out unblended, as point filtering
    // gives them.
    EXPECT_EQ(out, (std::vector<Color32>{kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue}));
    key.flipX = true;
    key.tint = {255, 255, 255, 128};
    // The tint's alpha of 128 leaves no pixel opaque, so the result turns false.
    EXPECT_FALSE(rt::PixelResampler::Resample(*tex, key, out));
    EXPECT_EQ(out[0], (Color32{0, 0, 255, 128}));
    EXPECT_EQ(out[3], (Color32{255, 0, 0, 128}));
}

TEST(PixelResampler, LinearShrinkKeepsTransparentEdgesClean) {
    // Half transparent black, half opaque white: the average must stay white, not grey.
    auto tex = rt::Texture::FromPixels(2, 1, {Color32{0, 0, 0, 0}, kWhite});
    tex->SetFilter(rt::FilterMode::Linear);
    std::vector<Color32> out;
    rt::PixelResampler::Resample(*tex, {{0, 0, 2, 1}, 1, 1}, out);
    // Each source pixel weighs 0.5, and the clear one adds no colour. The sum 255 * 0.5 * 255 over
    // the alpha 127.5 gives 255 again, and the alpha rounds to 128.
    EXPECT_EQ(out[0], (Color32{255, 255, 255, 128}));
}

} // namespace
