// A full store of turned copies makes room one copy at a time, the one drawn longest
// ago first: the copies a frame keeps drawing stay made.
#include "Runtime/Render/RotatedCopies.h"
#include "Runtime/Render/Texture.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RotatedCopiesTest, AFullStoreEvictsTheCopyDrawnLongestAgo) {
    rt::RotatedCopies copies;
    rt::ScaledCopyKey key{.source = {0, 0, 2, 2}, .width = 2, .height = 2};
    const std::vector<rt::Color32> scaled(4, rt::Color32{200, 100, 50, 255});
    constexpr int kSteps = 8192;
    auto get = [&](int step) {
        return copies.Get(key, &scaled, step, kSteps, 1, 1, 1, SDL_PIXELFORMAT_ARGB8888);
    };
    for (int step = 0; step < static_cast<int>(rt::RotatedCopies::kMaxCopies); ++step)
        ASSERT_NE(get(step), nullptr);
    ASSERT_EQ(copies.size(), rt::RotatedCopies::kMaxCopies);
    ASSERT_NE(get(0), nullptr);                                               // drawn again: now the newest
    ASSERT_NE(get(static_cast<int>(rt::RotatedCopies::kMaxCopies)), nullptr); // one more than fits
    EXPECT_EQ(copies.size(), rt::RotatedCopies::kMaxCopies);
    EXPECT_TRUE(copies.Has(key, 0, kSteps, 1, 1, 1, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(copies.Has(key, 1, kSteps, 1, 1, 1, SDL_PIXELFORMAT_ARGB8888)); // the oldest went
    EXPECT_TRUE(copies.Has(key, 2, kSteps, 1, 1, 1, SDL_PIXELFORMAT_ARGB8888));
}

} // namespace
