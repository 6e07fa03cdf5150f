/*
 * Boils a picture down to its painted box and its opaque bands. Of first finds each row's longest
 * opaque run, then intersects those runs over kBand rows at a time, once for each offset. The
 * bands of all offsets sit in one vector, and bandStart_ tells Bands which slice to return.
 */
#include "Runtime/Render/OpaqueShape.h"

#include <algorithm>

namespace rt {

OpaqueShape OpaqueShape::Of(std::span<const Color32> px, int width, int height) {
    OpaqueShape shape;
    // The default shape has no bands and an empty box, so it hides nothing.
    if (width < 1 || height < 1 || px.size() != static_cast<std::size_t>(width) * height)
        return shape;
    std::vector<Span> rows(static_cast<std::size_t>(height));
    int x0 = width, x1 = 0, y0 = height, y1 = 0;
    for (int y = 0; y < height; ++y) {
        const Color32* row = px.data() + static_cast<std::size_t>(y) * width;
        Span best;
        int runStart = -1;
        // One step past the last column closes a run that reaches the right edge. Of equally long
        // runs the first is kept.
        for (int x = 0; x <= width; ++x) {
            const bool opaque = x < width && row[x].a == 255;
            if (opaque && runStart < 0)
                runStart = x;
            if (!opaque && runStart >= 0) {
                if (x - runStart > best.end - best.begin)
                    best = {runStart, x};
                runStart = -1;
            }
            if (x < width && row[x].a != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = y + 1;
            }
        }
        rows[static_cast<std::size_t>(y)] = best;
    }
    if (x1 > x0)
        shape.inked_ = {x0, y0, x1 - x0, y1 - y0};
    for (int offset = 0; offset < kBand; ++offset) {
        shape.bandStart_[static_cast<std::size_t>(offset)] = static_cast<int>(shape.bands_.size());
        // A height of 20 gives two bands for offsets 0 to 4 and one for 5 to 7.
        for (int top = offset; top + kBand <= height; top += kBand) {
            Span band{0, width};
            for (int r = top; r < top + kBand; ++r) {
                band.begin = std::max(band.begin, rows[static_cast<std::size_t>(r)].begin);
                band.end = std::min(band.end, rows[static_cast<std::size_t>(r)].end);
            }
            // Empty bands are stored as well, because a band's index stands for its tile row. Runs
            // [2, 10) and [12, 20) meet as [12, 10), which counts as empty.
            shape.bands_.push_back(band);
        }
    }
    // The extra entry ends the last offset's slice, so Bands can read offset + 1 for each valid
    // offset.
    shape.bandStart_[kBand] = static_cast<int>(shape.bands_.size());
    return shape;
}

std::span<const OpaqueShape::Span> OpaqueShape::Bands(int offset) const {
    if (offset < 0 || offset >= kBand)
        return {};
    const auto first = static_cast<std::size_t>(bandStart_[static_cast<std::size_t>(offset)]);
    const auto last = static_cast<std::size_t>(bandStart_[static_cast<std::size_t>(offset) + 1]);
    // The span points into bands_, so it must not outlive the shape.
    return std::span<const Span>(bands_).subspan(first, last - first);
}

} // namespace rt
