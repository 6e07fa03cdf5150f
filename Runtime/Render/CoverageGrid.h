#pragma once
// The tiles of a viewport already covered by opaque pixels, as bits: the renderer
// walks a camera's sprites front to back, asks which part of a sprite's painted box
// lies in tiles not covered yet (none: nothing of it could show; else only that part
// is drawn), and marks the tiles that lie wholly inside the opaque part of each
// sprite it keeps. Tiles are coarse so
// that a sprite costs a few word operations a row of tiles; a tile at the right or
// bottom edge is cut short by the viewport.
#include "Runtime/Core/Math.h"
#include "Runtime/Render/OpaqueShape.h"

#include <cstdint>
#include <vector>

namespace rt {

class CoverageGrid final {
public:
    static constexpr int kTile = OpaqueShape::kBand; // pixels a side

    // An empty grid over a viewport of this many pixels.
    void Reset(int width, int height);
    // Marks the tiles lying wholly inside the opaque bands of a shape drawn with its
    // top-left pixel at (x, y) (pixels outside the viewport are never drawn).
    void Mark(const OpaqueShape& shape, int x, int y);
    // The box around the pixels of the rectangle inside the viewport that lie in
    // tiles not covered yet; empty (width 0) when there are none. What lies outside
    // it will be covered by opaque pixels.
    RectInt UncoveredBox(int x, int y, int width, int height) const;
    // The parts of a rectangle (cut to the viewport) in tiles not covered yet, added to
    // out as rectangles of viewport pixels, a run of tiles of a tile row each: where a
    // see-through sprite may still show.
    void UncoveredIn(const RectInt& box, std::vector<RectInt>& out) const;
    // The share of tiles covered, 0 to 1.
    float CoveredShare() const;
    // The parts not covered, as rectangles of viewport pixels (top-left origin):
    // where something behind the sprites kept may still show.
    void Uncovered(std::vector<RectInt>& out) const;

private:
    int width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0, words_ = 0;
    std::vector<std::uint64_t> bits_; // a row of tiles after another, words_ words each
};

} // namespace rt
