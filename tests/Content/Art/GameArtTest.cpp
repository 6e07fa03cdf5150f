#include "Content/Art/GameArt.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"

#include <gtest/gtest.h>

namespace {

// Pictures painted ahead on worker threads, in any order, must be the very pixels
// the main thread paints: headless runs stay the same however start-up went.
TEST(GameArtTest, PrefetchedPicturesMatchPaintingOnTheMainThread) {
    rt::Host host;
    game::GameArt::PrefetchAll();
    for (const std::string& name : game::GameArt::Names()) {
        auto sprite = game::GameArt::Sprite(name);
        ASSERT_TRUE(sprite) << name;
        const rt::Texture& texture = *sprite->texture();
        const std::vector<rt::Color32> expected = game::GameArt::PaintNow(name);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(texture.width() * texture.height())) << name;
        int differing = 0;
        for (int y = 0; y < texture.height(); ++y)
            for (int x = 0; x < texture.width(); ++x) {
                // PaintNow is top row first; textures count rows from the bottom.
                rt::Color32 want =
                    expected[static_cast<std::size_t>((texture.height() - 1 - y) * texture.width() + x)];
                rt::Color32 got = texture.GetPixel32(x, y);
                differing += want.r != got.r || want.g != got.g || want.b != got.b || want.a != got.a;
            }
        EXPECT_EQ(differing, 0) << name;
    }
}

} // namespace
