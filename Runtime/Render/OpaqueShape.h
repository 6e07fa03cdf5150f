#pragma once
// What a drawn copy of a picture paints, for hiding what lies wholly behind it: the
// box around every pixel that paints at all, and where it is fully opaque (drawing
// those pixels replaces whatever was below, whatever the blending). The opaque part
// is kept in bands of rows as tall as the coverage grid's tiles: for each band, the
// run of columns opaque in every one of its rows (each row's longest opaque run).
// A picture may land at any row on the screen, so bands are kept for each of the
// kBand ways the tile rows can fall across it. Rows go top down, as drawn.
#include "Runtime/Core/Math.h"
#include "Runtime/Render/Color32.h"

#include <array>
#include <span>
#include <vector>

namespace rt {

class OpaqueShape final {
public:
    static constexpr int kBand = 8; // rows a band: the coverage grid's tile side

    struct Span {
        int begin = 0, end = 0; // columns [begin, end); empty when end <= begin
    };

    OpaqueShape() = default;
    // From width × height pixels in rows top down.
    static OpaqueShape Of(std::span<const Color32> topDown, int width, int height);

    // The box (top-left origin) around the pixels that are not wholly transparent;
    // empty when there are none.
    const RectInt& inked() const { return inked_; }
    // The bands that start `offset` rows (0 .. kBand - 1) below the top: band j
    // covers rows offset + j * kBand onwards; only bands wholly inside the picture.
    std::span<const Span> Bands(int offset) const;

private:
    RectInt inked_;
    std::vector<Span> bands_;
    std::array<int, kBand + 1> bandStart_{}; // where each offset's bands begin in bands_
};

} // namespace rt
