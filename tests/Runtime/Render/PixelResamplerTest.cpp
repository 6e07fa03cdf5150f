// The resampler's fast paths (unrolled taps, weights worked out a row at a time,
// blocks of rows on several threads) against the plain pixel-by-pixel loop they
// replace: every byte the same.
#include "Runtime/Render/PixelResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using rt::Color32;
using rt::FilterMode;

// One source pixel that an output pixel draws on along one axis. The index counts from the edge of
// the source rectangle, not of the whole texture, and the weights in one output pixel's list add
// up to 1 but for rounding.
struct Tap {
    int index;
    float weight;
};

// As the resampler has always defined them (see PixelResampler.h).
std::vector<std::vector<Tap>> PlainTaps(int srcLen, int dstLen, bool mirrored, FilterMode filter) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(dstLen));
    const float ratio = static_cast<float>(srcLen) / static_cast<float>(dstLen);
    for (int o = 0; o < dstLen; ++o) {
        // The centre of output pixel o, in source pixels. Mirroring reverses the axis here, before
        // a tap is chosen, so the three branches below need no case of their own for flips.
        float u = (static_cast<float>(o) + 0.5f) * ratio;
        if (mirrored)
            u = static_cast<float>(srcLen) - u;
        auto& list = taps[static_cast<std::size_t>(o)];
        if (filter == FilterMode::Point) {
            list.push_back({std::clamp(static_cast<int>(std::floor(u)), 0, srcLen - 1), 1.0f});
        } else if (ratio <= 1.0f) {
            // Enlarging blends the two pixels whose centres lie either side of u. From 2 pixels to
            // 4, output 0 has u = 0.25, so i0 = -1 and f = 0.75; both indices clamp to 0 and the
            // edge pixel gets 0.25 + 0.75, the full weight.
            int i0 = static_cast<int>(std::floor(u - 0.5f));
            float f = u - 0.5f - static_cast<float>(i0);
            list.push_back({std::clamp(i0, 0, srcLen - 1), 1.0f - f});
            list.push_back({std::clamp(i0 + 1, 0, srcLen - 1), f});
        } else {
            // Shrinking weighs each pixel by how much of it lies between lo and hi. From 3 pixels
            // to 2, output 0 covers 0 to 1.5: pixel 0 weighs 1, pixel 1 weighs 0.5, and dividing
            // by the total of 1.5 gives 2/3 and 1/3.
            float lo = u - ratio / 2, hi = u + ratio / 2, total = 0;
            for (int i = std::max(0, static_cast<int>(std::floor(lo)));
                 i <= std::min(srcLen - 1, static_cast<int>(std::ceil(hi)) - 1); ++i) {
                float w = std::min(hi, static_cast<float>(i + 1)) - std::max(lo, static_cast<float>(i));
                if (w > 0) {
                    list.push_back({i, w});
                    total += w;
                }
            }
            for (auto& t : list)
                t.weight /= total;
        }
    }
    return taps;
}

bool PlainResample(const std::vector<Color32>& px, int texW, FilterMode filter, const rt::ScaledCopyKey& key,
                   std::vector<Color32>& topDown) {
    topDown.assign(static_cast<std::size_t>(key.width) * key.height, Color32{});
    auto xs = PlainTaps(key.source.width, key.width, key.flipX, filter);
    // px holds its rows bottom up and topDown starts at the top, so the y taps are mirrored when
    // flipY is false and left alone when it is true.
    auto ys = PlainTaps(key.source.height, key.height, !key.flipY, filter);
    const float tr = key.tint.r / 255.0f, tg = key.tint.g / 255.0f, tb = key.tint.b / 255.0f,
                ta = key.tint.a / 255.0f;
    bool opaque = true;
    for (int oy = 0; oy < key.height; ++oy)
        for (int ox = 0; ox < key.width; ++ox) {
            float r = 0, g = 0, b = 0, a = 0;
            for (const Tap& y : ys[static_cast<std::size_t>(oy)]) {
                const Color32* row =
                    px.data() + static_cast<std::size_t>(key.source.y + y.index) * texW + key.source.x;
                for (const Tap& x : xs[static_cast<std::size_t>(ox)]) {
                    const Color32& p = row[x.index];
                    // Colour counts in proportion to its alpha, so a clear pixel's hidden colour
                    // adds nothing. Keep the order of these products and sums: float rounding
                    // depends on it, and the test compares bytes exactly.
                    float w = x.weight * y.weight * p.a;
                    r += p.r * w;
                    g += p.g * w;
                    b += p.b * w;
                    a += w;
                }
            }
            Color32 out;
            // With a at zero the pixel stays Color32{} and nothing is divided by zero. Dividing r
            // by a takes the alpha weighting out again; a itself needs no division, as the tap
            // weights add up to 1.
            if (a > 0) {
                out.r = static_cast<std::uint8_t>(std::clamp(r / a * tr + 0.5f, 0.0f, 255.0f));
                out.g = static_cast<std::uint8_t>(std::clamp(g / a * tg + 0.5f, 0.0f, 255.0f));
                out.b = static_cast<std::uint8_t>(std::clamp(b / a * tb + 0.5f, 0.0f, 255.0f));
                out.a = static_cast<std::uint8_t>(std::clamp(a * ta + 0.5f, 0.0f, 255.0f));
            }
            opaque = opaque && out.a == 255;
            topDown[static_cast<std::size_t>(oy) * key.width + ox] = out;
        }
    return opaque;
}

TEST(PixelResampler, FastPathsGiveThePixelsOfThePlainLoop) {
    // A picture with opaque rows, rows with see-through and clear pixels, and
    // hard edges between neighbours.
    const int w = 700, h = 400;
    std::vector<Color32> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto v = static_cast<std::uint8_t>((x * 37 + y * 11 + (x * y) % 7 * 29) & 255);
            const std::uint8_t alpha = y % 5 == 0 ? static_cast<std::uint8_t>((x * 3) & 255) : 255;
            px[static_cast<std::size_t>(y) * w + x] = {v, static_cast<std::uint8_t>(255 - v),
                                                       static_cast<std::uint8_t>(x & 255), alpha};
        }
    struct Case {
        std::string name;
        FilterMode filter;
        rt::ScaledCopyKey key;
    };
    // A key gives the source rectangle, the output width and height, then flipX, flipY and tint.
    // The ratio on each axis picks the branch of PlainTaps: 60 to 200 interpolates in x while 300
    // to 70 averages in y.
    const std::vector<Case> cases = {
        {"enlarged 2.5x", FilterMode::Linear, {{0, 0, 136, 54}, 340, 135}},
        {"enlarged, flipped, tinted",
         FilterMode::Linear,
         {{3, 5, 40, 30}, 97, 61, true, true, {200, 120, 255, 90}}},
        {"point filtered", FilterMode::Point, {{10, 0, 50, 40}, 123, 17}},
        {"shrunk 2.2x (up to four taps)", FilterMode::Linear, {{0, 0, 340, 135}, 155, 61}},
        {"shrunk 1.5x (up to three taps)", FilterMode::Linear, {{0, 0, 150, 90}, 100, 60}},
        {"shrunk 9x", FilterMode::Linear, {{0, 0, 700, 400}, 77, 44, false, true}},
        {"stretched one way, shrunk the other", FilterMode::Linear, {{0, 0, 60, 300}, 200, 70}},
        {"large: in blocks of rows", FilterMode::Linear, {{0, 0, 700, 400}, 1500, 900}},
        {"large shrink in blocks", FilterMode::Linear, {{0, 0, 700, 400}, 640, 399, true}},
    };
    for (const Case& c : cases) {
        std::vector<Color32> want, got, bottomUp;
        const bool opaque = PlainResample(px, w, c.filter, c.key, want);
        EXPECT_EQ(rt::PixelResampler::Resample(px, w, c.filter, c.key, got), opaque) << c.name;
        EXPECT_TRUE(got == want) << c.name;
        rt::PixelResampler::Resample(px, w, c.filter, c.key, bottomUp,
                                     rt::PixelResampler::RowOrder::BottomUp);
        // The size is compared first so that std::equal cannot run past the end of bottomUp. Row y
        // of want must then equal row height - 1 - y: of 135 rows, row 0 matches row 134.
        bool mirrored = bottomUp.size() == want.size();
        for (int y = 0; mirrored && y < c.key.height; ++y)
            mirrored = std::equal(want.begin() + static_cast<std::ptrdiff_t>(y) * c.key.width,
                                  want.begin() + static_cast<std::ptrdiff_t>(y + 1) * c.key.width,
                                  bottomUp.begin() +
                                      static_cast<std::ptrdiff_t>(c.key.height - 1 - y) * c.key.width);
        EXPECT_TRUE(mirrored) << c.name << ": rows bottom up";
    }
}

} // namespace
