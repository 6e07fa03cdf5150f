/*
 * Mixes colours into a float picture pixel by pixel and turns the finished picture into 8-bit RGBA
 * bytes.
 */
#include "Content/Art/PixelImage.h"

#include <algorithm>
#include <cmath>

namespace game::art {

void PixelImage::Blend(int x, int y, const rt::Color& c, float coverage) {
    if (!Contains(x, y))
        return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0)
        return;
    rt::Color& d = at(x, y);
    float outA = a + d.a * (1 - a);
    if (outA <= 1e-6f) {
        d = rt::Color::Clear();
        return;
    }
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

std::vector<std::uint8_t> PixelImage::ToRgba8() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    auto to8 = [](float v) {
        // Clamping comes before scaling, so a channel above 1 ends at 255 instead of wrapping
        // round in the byte. A channel of 0.5 scales to 127.5 and rounds to 128.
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

} // namespace game::art
