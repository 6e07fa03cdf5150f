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
        const auto expected = game::GameArt::PaintNow(name);
        ASSERT_TRUE(expected) << name;
        ASSERT_EQ(expected->width(), texture.width()) << name;
        ASSERT_EQ(expected->height(), texture.height()) << name;
        int differing = 0;
        for (int y = 0; y < texture.height(); ++y)
            for (int x = 0; x < texture.width(); ++x) {
                rt::Color32 want = expected->GetPixel32(x, y), got = texture.GetPixel32(x, y);
                differing += want.r != got.r || want.g != got.g || want.b != got.b || want.a != got.a;
            }
        EXPECT_EQ(differing, 0) << name;
    }
}

} // namespace
