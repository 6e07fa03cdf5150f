#pragma once
// Scales, flips and tints a block of a texture on the CPU: nearest pixel for point
// filtering; for linear filtering a tent filter when enlarging and a box filter
// when shrinking, in premultiplied alpha so transparent edges do not darken.
#include "Runtime/Render/Color32.h"
#include "Runtime/Render/Texture.h"

#include <vector>

namespace rt {

class PixelResampler final {
public:
    enum class RowOrder { TopDown, BottomUp };

    // Writes key.width × key.height pixels in rows top down (as renderers upload
    // them) and returns true when every one of them is opaque.
    static bool Resample(const Texture& source, const ScaledCopyKey& key, std::vector<Color32>& topDown);
    // The same from pixels in rows bottom up, `width` a row: for any thread. BottomUp
    // writes the rows in the order textures keep them.
    static bool Resample(const std::vector<Color32>& bottomUp, int width, FilterMode filter,
                         const ScaledCopyKey& key, std::vector<Color32>& out,
                         RowOrder order = RowOrder::TopDown);
};

} // namespace rt
