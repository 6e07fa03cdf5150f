/*
 * Keeps one bit per tile of the viewport, packed into 64-bit words so that marking and box queries
 * handle many tiles at once. Reset sizes and clears the grid, Mark then only adds bits, and the
 * queries turn the bits still clear back into pixel rectangles. Mark rounds a shape's sides
 * inwards to whole tiles, so a tile with a gap in it stays uncovered and what shows through is
 * still drawn.
 */
#include "Runtime/Render/CoverageGrid.h"

#include <algorithm>
#include <bit>

namespace rt {

namespace {

constexpr int kWordBits = 64;

// Bits [first, last) that fall in word `word`.
std::uint64_t WordMask(int word, int first, int last) {
    // Tiles 60 to 69 span two words: word 0 gets bits 60 to 63 (lo 60, hi 64), word 1 gets bits 0
    // to 5 (lo 0, hi 6).
    const int lo = std::max(first - word * kWordBits, 0);
    const int hi = std::min(last - word * kWordBits, kWordBits);
    if (hi <= lo)
        return 0;
    // Shifting a 64-bit value by 64 is undefined, so a range reaching the word's end takes all
    // ones instead.
    const std::uint64_t upTo = hi == kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << hi) - 1;
    return upTo & ~((std::uint64_t{1} << lo) - 1);
}

// Integer division truncates towards zero, which already rounds a negative quotient up: -9 / 8
// becomes -1.
int CeilDiv(int v, int d) { return v >= 0 ? (v + d - 1) / d : -(-v / d); }

} // namespace

void CoverageGrid::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    tilesX_ = CeilDiv(width_, kTile);
    tilesY_ = CeilDiv(height_, kTile);
    // Each tile row starts on a new word, so no word holds tiles of two rows.
    words_ = CeilDiv(tilesX_, kWordBits);
    bits_.assign(static_cast<std::size_t>(words_) * tilesY_, 0);
}

void CoverageGrid::Mark(const OpaqueShape& shape, int x, int y) {
    // The bands that line up with the tile rows, and the tile row of the first.
    const int offset = ((-y % kTile) + kTile) % kTile;
    const auto bands = shape.Bands(offset);
    // The sum is a multiple of kTile, so the division is exact even for a negative y: y = 5 gives
    // offset 3 and row 1, y = -10 gives offset 2 and row -1.
    const int firstRow = (y + offset) / kTile;
    for (std::size_t j = 0; j < bands.size(); ++j) {
        const int row = firstRow + static_cast<int>(j);
        // Bands above the viewport are passed over, since later ones may reach into it; below the
        // last tile row none can.
        if (row < 0)
            continue;
        if (row >= tilesY_)
            break;
        const int left = std::max(x + bands[j].begin, 0), right = std::min(x + bands[j].end, width_);
        if (left >= right)
            continue;
        // Whole tiles end at a multiple of the tile; the last one may end at the edge.
        const int first = CeilDiv(left, kTile), last = right == width_ ? tilesX_ : right / kTile;
        std::uint64_t* words = bits_.data() + static_cast<std::size_t>(row) * words_;
        for (int w = first / kWordBits; first < last && w <= (last - 1) / kWordBits; ++w)
            words[w] |= WordMask(w, first, last);
    }
}

RectInt CoverageGrid::UncoveredBox(int x, int y, int width, int height) const {
    const int x0 = std::max(x, 0), x1 = std::min(x + width, width_);
    const int y0 = std::max(y, 0), y1 = std::min(y + height, height_);
    if (x0 >= x1 || y0 >= y1)
        return {};
    const int first = x0 / kTile, last = (x1 - 1) / kTile + 1;
    // These start inside out, so the first gap found sets both sides; top stays -1 while no row
    // has a gap.
    int left = last, right = first, top = -1, bottom = -1; // in tiles
    for (int row = y0 / kTile; row <= (y1 - 1) / kTile; ++row) {
        const std::uint64_t* words = bits_.data() + static_cast<std::size_t>(row) * words_;
        bool open = false;
        for (int w = first / kWordBits; w <= (last - 1) / kWordBits; ++w) {
            // The mask drops tiles outside the rectangle. Gaps at bits 2 and 5 of word 0 give left
            // 2 and right 64 - 58 = 6, one past the last gap.
            const std::uint64_t gaps = WordMask(w, first, last) & ~words[w];
            if (!gaps)
                continue;
            open = true;
            left = std::min(left, w * kWordBits + std::countr_zero(gaps));
            right = std::max(right, w * kWordBits + kWordBits - std::countl_zero(gaps));
        }
        if (open) {
            top = top < 0 ? row : top;
            bottom = row + 1;
        }
    }
    if (top < 0)
        return {};
    // Outer tiles may stick out of the rectangle asked about, so the box is cut back to it.
    // Covered tiles between gaps stay inside the box.
    const int bx0 = std::max(left * kTile, x0), bx1 = std::min(right * kTile, x1);
    const int by0 = std::max(top * kTile, y0), by1 = std::min(bottom * kTile, y1);
    return {bx0, by0, bx1 - bx0, by1 - by0};
}

// Appends without clearing out, so a caller can gather the parts of several boxes; Uncovered below
// clears it first.
void CoverageGrid::UncoveredIn(const RectInt& box, std::vector<RectInt>& out) const {
    const int x0 = std::max(box.x, 0), x1 = std::min(box.x + box.width, width_);
    const int y0 = std::max(box.y, 0), y1 = std::min(box.y + box.height, height_);
    if (x0 >= x1 || y0 >= y1)
        return;
    const int first = x0 / kTile, last = (x1 - 1) / kTile + 1;
    for (int row = y0 / kTile; row <= (y1 - 1) / kTile; ++row) {
        const std::uint64_t* words = bits_.data() + static_cast<std::size_t>(row) * words_;
        auto covered = [words](int tile) {
            return ((words[tile / kWordBits] >> (tile % kWordBits)) & 1u) != 0;
        };
        const int top = std::max(row * kTile, y0), bottom = std::min(row * kTile + kTile, y1);
        for (int tile = first; tile < last;) {
            if (covered(tile)) {
                ++tile;
                continue;
            }
            const int start = tile;
            while (tile < last && !covered(tile))
                ++tile;
            const int left = std::max(start * kTile, x0), right = std::min(tile * kTile, x1);
            out.push_back({left, top, right - left, bottom - top});
        }
    }
}

float CoverageGrid::CoveredShare() const {
    long covered = 0;
    // Mark never sets bits past tilesX_, so the unused end of a row's last word adds nothing to
    // the count. A tile cut short by the edge counts as a whole one.
    for (std::uint64_t w : bits_)
        covered += std::popcount(w);
    const long tiles = static_cast<long>(tilesX_) * tilesY_;
    return tiles > 0 ? static_cast<float>(covered) / static_cast<float>(tiles) : 0.0f;
}

void CoverageGrid::Uncovered(std::vector<RectInt>& out) const {
    out.clear();
    for (int row = 0; row < tilesY_; ++row) {
        const std::uint64_t* words = bits_.data() + static_cast<std::size_t>(row) * words_;
        auto covered = [words](int tile) {
            return ((words[tile / kWordBits] >> (tile % kWordBits)) & 1u) != 0;
        };
        const int top = row * kTile, bottom = std::min(top + kTile, height_);
        for (int tile = 0; tile < tilesX_;) {
            if (covered(tile)) {
                ++tile;
                continue;
            }
            const int start = tile;
            while (tile < tilesX_ && !covered(tile))
                ++tile;
            // In a viewport 20 pixels wide with only tile 1 covered, a row gives x 0 to 8 and 16
            // to 20, the last tile cut at the edge.
            const int x0 = start * kTile, x1 = std::min(tile * kTile, width_);
            out.push_back({x0, top, x1 - x0, bottom - top});
        }
    }
}

} // namespace rt
