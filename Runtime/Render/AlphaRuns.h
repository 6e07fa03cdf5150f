#pragma once
// Where a copy (rows top down) paints at all, row by row: the runs of pixels that
// are not wholly transparent, each marked when every pixel in it is wholly opaque.
// A see-through blit then skips the transparent pixels and blends an opaque run
// with one alpha, which the compiler can do several pixels at a time.
#include "Runtime/Render/Color32.h"

#include <span>
#include <vector>

namespace rt {

class AlphaRuns final {
public:
    struct Run {
        int begin, end; // columns [begin, end)
        bool opaque;    // every pixel's alpha is 255; else some are partly see-through
    };

    AlphaRuns() = default;
    static AlphaRuns Of(std::span<const Color32> topDown, int width, int height);

    // The runs of row y, left to right.
    std::span<const Run> Row(int y) const;
    bool empty() const { return rowStart_.empty(); }

private:
    std::vector<Run> runs_;
    std::vector<int> rowStart_; // height + 1 entries: row y's runs begin at rowStart_[y]
};

} // namespace rt
