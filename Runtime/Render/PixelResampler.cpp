#include "Runtime/Render/PixelResampler.h"

#include "Runtime/Core/Float4.h"
#include "Runtime/Core/WorkerPool.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

struct Tap {
    int index;
    float weight;
};

// For each output position along one axis, the source pixels (0..srcLen-1 within
// the block) it reads and their weights: taps[first[o]] up to taps[first[o + 1]].
// One flat list, so the loops below walk memory in order.
struct AxisTaps {
    std::vector<int> first;
    std::vector<Tap> taps;
};

// The horizontal taps as two plain lists, for loops the compiler can vectorise.
struct FlatTaps {
    std::vector<int> first, index;
    std::vector<float> weight;

    // Each position gets at least `count` taps, the added ones of weight zero: adding
    // zero to a sum that is never negative changes no bit, and a fixed count unrolls.
    FlatTaps(const AxisTaps& axis, int count) {
        for (std::size_t o = 0; o + 1 < axis.first.size(); ++o) {
            first.push_back(static_cast<int>(index.size()));
            const int from = axis.first[o], to = axis.first[o + 1];
            for (int t = from; t < to; ++t) {
                index.push_back(axis.taps[static_cast<std::size_t>(t)].index);
                weight.push_back(axis.taps[static_cast<std::size_t>(t)].weight);
            }
            for (int t = to - from; t < count; ++t) {
                index.push_back(axis.taps[static_cast<std::size_t>(to - 1)].index);
                weight.push_back(0.0f);
            }
        }
        first.push_back(static_cast<int>(index.size()));
    }
};

// mirrored reverses the axis.
AxisTaps Taps(int srcLen, int dstLen, bool mirrored, FilterMode filter) {
    AxisTaps axis;
    axis.first.reserve(static_cast<std::size_t>(dstLen) + 1);
    axis.taps.reserve(static_cast<std::size_t>(dstLen) * 2);
    const float ratio = static_cast<float>(srcLen) / static_cast<float>(dstLen);
    for (int o = 0; o < dstLen; ++o) {
        axis.first.push_back(static_cast<int>(axis.taps.size()));
        float u = (static_cast<float>(o) + 0.5f) * ratio;
        if (mirrored)
            u = static_cast<float>(srcLen) - u;
        auto& list = axis.taps;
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
        const std::size_t start = list.size();
        float total = 0;
        for (int i = first; i <= last; ++i) {
            float w = std::min(hi, static_cast<float>(i + 1)) - std::max(lo, static_cast<float>(i));
            if (w > 0) {
                list.push_back({i, w});
                total += w;
            }
        }
        for (std::size_t t = start; t < list.size(); ++t)
            list[t].weight /= total;
    }
    axis.first.push_back(static_cast<int>(axis.taps.size()));
    return axis;
}

// The rows of the block as floats, converted when first read: every output row
// reads a few source rows, and neighbouring output rows mostly the same ones. A pixel
// is red, green, blue and one, so that one product gives a tap's weighted colour and
// its weight; the alphas are kept beside.
class RowCache {
public:
    RowCache(const std::vector<Color32>& px, int texW, const RectInt& block, int slots)
        : px_(px), texW_(texW), block_(block), rows_(static_cast<std::size_t>(slots)) {
        for (Slot& slot : rows_) {
            slot.rgb1.resize(static_cast<std::size_t>(block.width));
            slot.alpha.resize(static_cast<std::size_t>(block.width));
        }
    }

    const Float4* Row(int index) { return Hold(index).rgb1.data(); }
    const float* Alpha(int index) { return Hold(index).alpha.data(); }
    // Whether every pixel of the row is opaque (alpha 255).
    bool Opaque(int index) { return Hold(index).opaque; }

private:
    struct Slot {
        int held = -1;
        bool opaque = false;
        std::vector<Float4> rgb1;
        std::vector<float> alpha;
    };

    Slot& Hold(int index) {
        Slot& slot = rows_[static_cast<std::size_t>(index) % rows_.size()];
        if (slot.held != index) {
            const Color32* in = px_.data() + static_cast<std::size_t>(block_.y + index) * texW_ + block_.x;
            bool opaque = true;
            for (int x = 0; x < block_.width; ++x) {
                Float4 f = BytesToFloat4(&in[x]);
                slot.alpha[static_cast<std::size_t>(x)] = f[3];
                f[3] = 1.0f;
                slot.rgb1[static_cast<std::size_t>(x)] = f;
                opaque = opaque && in[x].a == 255;
            }
            slot.held = index;
            slot.opaque = opaque;
        }
        return slot;
    }

    const std::vector<Color32>& px_;
    int texW_;
    RectInt block_;
    std::vector<Slot> rows_;
};

int MostTaps(const AxisTaps& axis) {
    int most = 0;
    for (std::size_t o = 0; o + 1 < axis.first.size(); ++o)
        most = std::max(most, axis.first[o + 1] - axis.first[o]);
    return most;
}

// The count of taps every output position has, or 0 when it varies.
int UniformTaps(const AxisTaps& axis) {
    const int count = axis.first.size() > 1 ? axis.first[1] - axis.first[0] : 0;
    for (std::size_t o = 0; o + 1 < axis.first.size(); ++o)
        if (axis.first[o + 1] - axis.first[o] != count)
            return 0;
    return count;
}

struct RowTaps {
    const Float4* const* rows; // the source rows of this output row's vertical taps
    // For vertical tap j, from j * stride: each horizontal tap's weight times j's weight
    // times the alpha it reads, the weight of its colour in the sum.
    const float* weights;
    std::size_t stride;
    int count;
};

// One output row. kX and kY are the taps per pixel when fixed (1 or 2: the compiler
// unrolls them), 0 when they vary. Every sum adds the same products in the same order
// as a plain pixel-by-pixel loop, so the bytes do not depend on the arrangement.
template <int kX, int kY>
bool ResampleRow(const FlatTaps& xs, const RowTaps& ys, Float4 tint, int dw, Color32* dst) {
    bool opaque = true;
    const int* xIndex = xs.index.data();
    const int* xFirst = xs.first.data();
    const int yCount = kY > 0 ? kY : ys.count;
    for (int ox = 0; ox < dw; ++ox) {
        const int t0 = xFirst[ox];
        const int xCount = kX > 0 ? kX : xFirst[ox + 1] - t0;
        // Lanes: red, green, blue and the weights' sum (alpha).
        Float4 sum{0, 0, 0, 0};
        for (int j = 0; j < yCount; ++j) {
            const Float4* row = ys.rows[j];
            const float* w = ys.weights + static_cast<std::size_t>(j) * ys.stride + t0;
            for (int i = 0; i < xCount; ++i)
                sum += row[xIndex[t0 + i]] * w[i];
        }
        Color32 c;
        const float a = sum[3];
        if (a > 0) {
            // Lane 3 becomes a * tint alpha, the alpha's own formula.
            const Float4 q = sum / Float4{a, a, a, 1.0f} * tint + 0.5f;
            // Truncated to whole numbers, then to bytes: the lanes already lie in 0..255.
            StoreBytes(&c, __builtin_convertvector(Clamp(q, Splat(0), Splat(255)), Int4));
        }
        opaque = opaque && c.a == 255;
        dst[ox] = c;
    }
    return opaque;
}

// The weights of one output row's taps: (x weight * y weight) * alpha, as a pixel-by-
// pixel loop has them, in plain loops over every horizontal tap (vectorised for rows
// that are wholly opaque).
void TapWeights(const FlatTaps& xs, float yWeight, RowCache& rows, int row, float* out) {
    const std::size_t count = xs.weight.size();
    const float* xw = xs.weight.data();
    if (rows.Opaque(row)) {
        for (std::size_t t = 0; t < count; ++t)
            out[t] = xw[t] * yWeight * 255.0f;
        return;
    }
    const float* alpha = rows.Alpha(row);
    const int* index = xs.index.data();
    for (std::size_t t = 0; t < count; ++t)
        out[t] = xw[t] * yWeight * alpha[index[t]];
}

} // namespace

bool PixelResampler::Resample(const Texture& source, const ScaledCopyKey& key,
                              std::vector<Color32>& topDown) {
    return Resample(source.pixels32(), source.width(), source.filter(), key, topDown);
}

bool PixelResampler::Resample(const std::vector<Color32>& px, int texW, FilterMode filter,
                              const ScaledCopyKey& key, std::vector<Color32>& out, RowOrder order) {
    const int sw = key.source.width, sh = key.source.height;
    const int dw = key.width, dh = key.height;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) {
        out.assign(static_cast<std::size_t>(std::max(dw, 0)) * static_cast<std::size_t>(std::max(dh, 0)),
                   Color32{});
        return false;
    }
    // Every pixel is written below: memory the caller readied is used as it is.
    out.resize(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh));
    // Rows of the output go top down; source rows are counted from the bottom, so
    // the vertical taps run on a mirrored axis unless the picture is flipped.
    const AxisTaps xAxis = Taps(sw, dw, key.flipX, filter);
    const AxisTaps ys = Taps(sh, dh, !key.flipY, filter);
    const Float4 tint{key.tint.r / 255.0f, key.tint.g / 255.0f, key.tint.b / 255.0f, key.tint.a / 255.0f};
    // Enlarging reads two taps an axis and point filtering one; shrinking to under half
    // three or four: those loops unrolled.
    const int xUniform = UniformTaps(xAxis), yUniform = UniformTaps(ys), xMost = MostTaps(xAxis);
    auto row = &ResampleRow<0, 0>;
    int xPadded = 0;
    if (xUniform == 2 && yUniform == 2)
        row = &ResampleRow<2, 2>;
    else if (xUniform == 1 && yUniform == 1)
        row = &ResampleRow<1, 1>;
    else if (xMost == 3 || xMost == 4) {
        row = xMost == 3 ? &ResampleRow<3, 0> : &ResampleRow<4, 0>;
        xPadded = xMost;
    }
    const FlatTaps xs(xAxis, xPadded);
    const int mostTaps = MostTaps(ys);
    auto outputRows = [&](int from, int to) {
        // Consecutive output rows read overlapping runs of source rows: one slot more
        // than the widest run keeps every row of a run and the next run's new ones apart.
        RowCache rows(px, texW, key.source, mostTaps + 1);
        std::vector<const Float4*> srcRows(static_cast<std::size_t>(mostTaps));
        const std::size_t stride = xs.weight.size();
        std::vector<float> weights(srcRows.size() * stride);
        bool opaque = true;
        for (int oy = from; oy < to; ++oy) {
            const int y0 = ys.first[static_cast<std::size_t>(oy)];
            const int yCount = ys.first[static_cast<std::size_t>(oy) + 1] - y0;
            for (int j = 0; j < yCount; ++j) {
                const Tap& tap = ys.taps[static_cast<std::size_t>(y0 + j)];
                TapWeights(xs, tap.weight, rows, tap.index,
                           weights.data() + static_cast<std::size_t>(j) * stride);
                srcRows[static_cast<std::size_t>(j)] = rows.Row(tap.index);
            }
            const int outRow = order == RowOrder::TopDown ? oy : dh - 1 - oy;
            opaque = row(xs, {srcRows.data(), weights.data(), stride, yCount}, tint, dw,
                         out.data() + static_cast<std::size_t>(outRow) * dw) &&
                     opaque;
        }
        return opaque;
    };
    // A large copy (a background) goes in blocks of rows to whichever threads are free:
    // each row's pixels are the same whoever makes them.
    constexpr long kSplitPixels = 1 << 18;
    constexpr int kBlockRows = 32;
    if (static_cast<long>(dw) * dh < kSplitPixels || dh <= kBlockRows)
        return outputRows(0, dh);
    const int blocks = (dh + kBlockRows - 1) / kBlockRows;
    std::vector<char> opaqueBlocks(static_cast<std::size_t>(blocks));
    WorkerPool::ParallelFor(blocks, [&](int b) {
        opaqueBlocks[static_cast<std::size_t>(b)] =
            outputRows(b * kBlockRows, std::min(dh, (b + 1) * kBlockRows));
    });
    bool opaque = true;
    for (char o : opaqueBlocks)
        opaque = opaque && o;
    return opaque;
}

} // namespace rt
