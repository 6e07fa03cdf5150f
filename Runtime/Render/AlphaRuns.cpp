/*
 * Scans each row once, skips the clear pixels and cuts the rest into runs wherever full opacity
 * starts or stops. The runs of all rows share one list, in which Row finds a row's part by its
 * start offsets.
 */
#include "Runtime/Render/AlphaRuns.h"

namespace rt {

AlphaRuns AlphaRuns::Of(std::span<const Color32> topDown, int width, int height) {
    AlphaRuns r;
    // Too few pixels or no size leaves rowStart_ empty, so empty() is true and Row gives an empty
    // span.
    if (width < 1 || height < 1 || topDown.size() < static_cast<std::size_t>(width) * height)
        return r;
    r.rowStart_.reserve(static_cast<std::size_t>(height) + 1);
    for (int y = 0; y < height; ++y) {
        r.rowStart_.push_back(static_cast<int>(r.runs_.size()));
        const Color32* row = topDown.data() + static_cast<std::size_t>(y) * width;
        int x = 0;
        while (x < width) {
            while (x < width && row[x].a == 0)
                ++x;
            if (x == width)
                break;
            // A run of one kind: wholly opaque pixels, or painted ones that are not.
            const bool opaque = row[x].a == 255;
            const int begin = x;
            // Alphas 0, 255, 255, 128, 0 give [1, 3) opaque and [3, 4) not.
            while (x < width && row[x].a != 0 && (row[x].a == 255) == opaque)
                ++x;
            r.runs_.push_back({begin, x, opaque});
        }
    }
    // Row needs this closing entry to find where the last row ends.
    r.rowStart_.push_back(static_cast<int>(r.runs_.size()));
    return r;
}

std::span<const AlphaRuns::Run> AlphaRuns::Row(int y) const {
    if (y < 0 || y + 1 >= static_cast<int>(rowStart_.size()))
        return {};
    return std::span<const Run>(runs_).subspan(static_cast<std::size_t>(rowStart_[y]),
                                               static_cast<std::size_t>(rowStart_[y + 1] - rowStart_[y]));
}

} // namespace rt
