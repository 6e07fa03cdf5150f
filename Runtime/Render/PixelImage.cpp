/*
 * Turns the painted float colours into bytes, as a flat array or as Color32 pixels, leaving the
 * image itself unchanged.
 */
#include "Runtime/Render/PixelImage.h"

#include <algorithm>
#include <cmath>

namespace rt {

std::vector<std::uint8_t> PixelImage::ToRgba8() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    auto to8 = [](float v) {
        // Clamping first keeps overbright or negative channels from wrapping round in the byte;
        // 0.5 scales to 127.5 and rounds to 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        out[i * 4 + 0] = to8(pixels_[i].r);
        out[i * 4 + 1] = to8(pixels_[i].g);
        out[i * 4 + 2] = to8(pixels_[i].b);
        out[i * 4 + 3] = to8(pixels_[i].a);
    }
    return out;
}

std::vector<Color32> PixelImage::ToColor32() const {
    std::vector<Color32> out(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        out[i] = Color32::From(pixels_[i]);
    return out;
}

} // namespace rt
