/*
 * Builds samplers over a picture whose pixel values record their own coordinates, lets a frame
 * run, and reads the generated blocks back as child objects. Because red holds x and green holds
 * y, a block's first pixel tells where in the source it was cut, so copying and random placement
 * can be checked without comparing images. Fields are set between creating the sampler and the
 * first frame, since that frame generates the blocks.
 */
#include "Script/Puzzle/SpriteSampler.h"

#include "Runtime/Core/Random.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Render/SpriteRenderer.h"
#include "tests/Script/Puzzle/PuzzleRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using SpriteSamplerTest = puzzletest::PuzzleRig;

// The picture has 100 pixels per unit, so a W of 200 is 2 units wide and a block of 1 unit takes
// 100 pixels. The position is the origin of the grid and the centre of the scatter area.
game::SpriteSampler& MakeSampler(rt::Scene& scene, int W, int H, rt::Vec2 at = {}) {
    auto& o = scene.CreateObject("Sampler");
    o.transform().SetPosition(at);
    auto& s = o.AddComponent<game::SpriteSampler>();
    s.sourceSprite = rt::Sprite::Whole(puzzletest::CoordinatePicture(W, H), 100);
    return s;
}

TEST_F(SpriteSamplerTest, AGridOfChildrenRowByRowFromTheCentre) {
    struct Case {
        int count, columns;
    };
    // The column count is the square root of the block count rounded up: 10 gives 3.16 and so 4
    // columns, while 9 gives exactly 3.
    for (const Case& c : {Case{10, 4}, Case{9, 3}}) {
        SCOPED_TRACE(c.count);
        game::SpriteSampler& s = MakeSampler(host.scene(), 200, 200, {1, 2});
        s.blockCount = c.count;
        s.blockSize = {0.5f, 0.5f};
        s.randomPosition = false;
        s.addPhysics = false;
        Frames(1);
        rt::SceneObject& o = s.object();
        ASSERT_EQ(o.childCount(), static_cast<std::size_t>(c.count)) << "blocks are the sampler's children";
        // Blocks of 0.5 stand 0.6 apart, which leaves 0.1 between edges. With 4 columns, block 5
        // is in column 1 of row 1, at (1.6, 2.6).
        const float spacing = 0.6f;
        for (int k = 0; k < c.count; ++k) {
            rt::Vec3 p = o.child(static_cast<std::size_t>(k)).transform().position();
            EXPECT_NEAR(p.x, 1 + spacing * static_cast<float>(k % c.columns), 1e-4f) << k;
            EXPECT_NEAR(p.y, 2 + spacing * static_cast<float>(k / c.columns), 1e-4f) << k;
        }
        // A second pass replaces the blocks instead of adding to them.
        s.GenerateBlocks();
        Frames(1);
        EXPECT_EQ(o.childCount(), static_cast<std::size_t>(c.count));
        EXPECT_NEAR(o.child(0).transform().position().x, 1, 1e-4f);
        rt::Destroy(o);
        Frames(1);
    }
}

TEST_F(SpriteSamplerTest, RandomBlocksAreCutFromThePictureAndScatteredInTheArea) {
    // A fixed seed makes the draws repeatable, so the count of distinct corners below does not
    // vary between runs.
    rt::Random::Seed(5);
    // 256 x 256 pixels and 1-unit blocks: corners are drawn from [0, 156).
    game::SpriteSampler& s = MakeSampler(host.scene(), 256, 256);
    s.blockCount = 30;
    s.generationArea = {4, 2};
    s.blockMass = 2;
    Frames(1);
    rt::SceneObject& o = s.object();
    ASSERT_EQ(o.childCount(), 30u);
    std::set<int> corners;
    for (std::size_t k = 0; k < o.childCount(); ++k) {
        rt::SceneObject& block = o.child(k);
        EXPECT_EQ(block.name(), rt::Format("Block_{0}", static_cast<int>(k)));
        // Overlapping blocks have pushed one another apart a little since.
        rt::Vec3 p = block.transform().position();
        // An area of 4 by 2 around the origin allows 2 and 1 each way; the extra 0.5 is room for
        // the pushing.
        EXPECT_LE(std::fabs(p.x), 2.5f);
        EXPECT_LE(std::fabs(p.y), 1.5f);
        auto* sr = block.GetComponent<rt::SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite);
        const auto& t = *sr->sprite->texture();
        EXPECT_EQ(t.width(), 100);
        EXPECT_FLOAT_EQ(sr->sprite->worldSize().x, 1) << "100 pixels per unit";
        rt::Color32 corner = t.GetPixel32(0, 0);
        EXPECT_LT(corner.r, 156);
        // The corner is at most 155, so the far pixel is at most 254 and still fits in 8 bits.
        EXPECT_EQ(t.GetPixel32(99, 99).r, corner.r + 99) << "a straight copy";
        corners.insert(corner.r);
        EXPECT_FLOAT_EQ(block.GetComponent<rt::PhysicsBody>()->mass(), 2);
        EXPECT_EQ(block.GetComponent<rt::BoxCollider>()->size(), (rt::Vec2{1, 1}));
    }
    EXPECT_GT(corners.size(), 10u) << "random places";
    EXPECT_TRUE(log.Contains("方块生成完成！共生成 30 个方块"));
}

TEST_F(SpriteSamplerTest, ABlockLargerThanThePictureTakesTheLowerEndWithOneWarning) {
    // 80 x 60 pixels, 1-unit blocks: both ranges are empty; the cut is trimmed to fit.
    game::SpriteSampler& s = MakeSampler(host.scene(), 80, 60);
    s.blockCount = 3;
    s.addPhysics = false;
    Frames(1);
    ASSERT_EQ(s.object().childCount(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const auto& t = *s.object().child(k).GetComponent<rt::SpriteRenderer>()->sprite->texture();
        EXPECT_EQ(t.width(), 80);
        EXPECT_EQ(t.height(), 60);
        EXPECT_EQ(t.GetPixel32(0, 0), (rt::Color32{0, 0, 7, 255}));
        EXPECT_FALSE(s.object().child(k).GetComponent<rt::PhysicsBody>());
    }
    // Three blocks all miss the range, yet the warning is logged once per pass and not once per
    // block.
    EXPECT_EQ(log.Count("SpriteSampler: 方块大于源精灵，采样位置取最小值"), 1);
}

TEST_F(SpriteSamplerTest, CircularAreaAndSetters) {
    game::SpriteSampler& s = MakeSampler(host.scene(), 256, 256, {3, 0});
    s.useCircularArea = true;
    s.circularRadius = 2;
    s.blockCount = 12;
    s.addPhysics = false; // no pushing apart: the places as drawn
    Frames(1);
    for (std::size_t k = 0; k < s.object().childCount(); ++k) {
        rt::Vec3 p = s.object().child(k).transform().position();
        EXPECT_LE(std::hypot(p.x - 3, p.y), 2.0001f);
    }
    // Each component is raised to the minimum by itself: 0.05 becomes 0.1 and 2 stays.
    s.SetBlockSize({0.05f, 2});
    EXPECT_EQ(s.blockSize, (rt::Vec2{0.1f, 2}));
    s.SetCircularRadius(0);
    EXPECT_FLOAT_EQ(s.circularRadius, 0.1f);
    s.SetBlockCount(-3);
    EXPECT_EQ(s.blockCount, 1);
    // The area has a larger minimum than the block size, 1 per side.
    s.SetGenerationArea({0, 7});
    EXPECT_EQ(s.generationArea, (rt::Vec2{1, 7}));
    EXPECT_TRUE(log.Contains("方块大小设置为: (0.10, 2.00)"));

    auto& empty = host.scene().CreateObject("Empty").AddComponent<game::SpriteSampler>();
    Frames(1);
    EXPECT_EQ(empty.object().childCount(), 0u);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning, "SpriteSampler: 没有设置源精灵！"));
}

} // namespace
