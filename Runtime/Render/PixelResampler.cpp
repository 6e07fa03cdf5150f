#include "Runtime/Render/PixelResampler.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

struct Tap {
    int index;
    float weight;
};

// For each output position along one axis, the source pixels (0..srcLen-1 within
// the block) it reads and their weights. mirrored reverses the axis.
std::vector<std::vector<Tap>> Taps(int srcLen, int dstLen, bool mirrored, FilterMode filter) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(dstLen));
    const float ratio = static_cast<float>(srcLen) / static_cast<float>(dstLen);
    for (int o = 0; o < dstLen; ++o) {
        float u = (static_cast<float>(o) + 0.5f) * ratio;
        if (mirrored)
            u = static_cast<float>(srcLen) - u;
        auto& list = taps[static_cast<std::size_t>(o)];
        if (filter == FilterMode::Point) {
            list.push_back({std::clamp(static_cast<int>(std::floor(u)), 0, srcLen - 1), 1.0f});
            continue;
        }
        if (ratio <= 1.0f) { // enlarging: tent of one pixel around u
            int i0 = static_cast<int>(std::floor(u - 0.5f));
            float f = u - 0.5f - static_cast<float>(i0);
            list.push_back({std::clamp(i0, 0, srcLen - 1), 1.0f - f});
            list.push_back({std::clamp(i0 + 1, 0, srcLen - 1), f});
            continue;
        }
        // Shrinking: every source pixel covered by the footprint, by its overlap.
        float lo = u - ratio / 2, hi = u + ratio / 2;
        int first = std::max(0, static_cast<int>(std::floor(lo)));
        int last = std::min(srcLen - 1, static_cast<int>(std::ceil(hi)) - 1);
        float total = 0;
        for (int i = first; i <= last; ++i) {
            float w = std::min(hi, static_cast<float>(i + 1)) - std::max(lo, static_cast<float>(i));
            if (w > 0) {
                list.push_back({i, w});
                total += w;
            }
        }
        for (auto& t : list)
            t.weight /= total;
    }
    return taps;
}

} // namespace

bool PixelResampler::Resample(const Texture& source, const ScaledCopyKey& key,
                              std::vector<Color32>& topDown) {
    return Resample(source.pixels32(), source.width(), source.filter(), key, topDown);
}

bool PixelResampler::Resample(const std::vector<Color32>& px, int texW, FilterMode filter,
                              const ScaledCopyKey& key, std::vector<Color32>& topDown) {
    const int sw = key.source.width, sh = key.source.height;
    const int dw = key.width, dh = key.height;
    topDown.assign(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh), Color32{});
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return false;
    // Rows of the output go top down; source rows are counted from the bottom, so
    // the vertical taps run on a mirrored axis unless the picture is flipped.
    auto xs = Taps(sw, dw, key.flipX, filter);
    auto ys = Taps(sh, dh, !key.flipY, filter);
    const float tr = key.tint.r / 255.0f, tg = key.tint.g / 255.0f, tb = key.tint.b / 255.0f,
                ta = key.tint.a / 255.0f;
    bool opaque = true;
    for (int oy = 0; oy < dh; ++oy) {
        const auto& ty = ys[static_cast<std::size_t>(oy)];
        for (int ox = 0; ox < dw; ++ox) {
            const auto& tx = xs[static_cast<std::size_t>(ox)];
            float r = 0, g = 0, b = 0, a = 0;
            for (const Tap& y : ty) {
                const Color32* row =
                    px.data() + static_cast<std::size_t>(key.source.y + y.index) * texW + key.source.x;
                for (const Tap& x : tx) {
                    const Color32& p = row[x.index];
                    float w = x.weight * y.weight * p.a;
                    r += p.r * w;
                    g += p.g * w;
                    b += p.b * w;
                    a += w;
                }
            }
            Color32 out;
            if (a > 0) {
                out.r = static_cast<std::uint8_t>(std::clamp(r / a * tr + 0.5f, 0.0f, 255.0f));
                out.g = static_cast<std::uint8_t>(std::clamp(g / a * tg + 0.5f, 0.0f, 255.0f));
                out.b = static_cast<std::uint8_t>(std::clamp(b / a * tb + 0.5f, 0.0f, 255.0f));
                out.a = static_cast<std::uint8_t>(std::clamp(a * ta + 0.5f, 0.0f, 255.0f));
            }
            opaque = opaque && out.a == 255;
            topDown[static_cast<std::size_t>(oy) * dw + ox] = out;
        }
    }
    return opaque;
}

} // namespace rt
