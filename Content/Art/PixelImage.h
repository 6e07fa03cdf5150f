#pragma once
// An RGBA picture being painted in memory, row 0 at the top.
#include "Runtime/Core/Math.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace game::art {

class PixelImage final {
public:
    PixelImage(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width) * height, rt::Color::Clear()) {}

    int width() const { return width_; }
    int height() const { return height_; }
    rt::Color& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    const rt::Color& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    const std::vector<rt::Color>& pixels() const { return pixels_; }

    // Source-over blend of colour c with the given coverage (0..1).
    void Blend(int x, int y, const rt::Color& c, float coverage);
    // 8-bit RGBA, row 0 at the top, alpha not premultiplied.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    int width_, height_;
    std::vector<rt::Color> pixels_;
};

// Inline: it runs for every painted pixel of every generated picture.
inline void PixelImage::Blend(int x, int y, const rt::Color& c, float coverage) {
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

} // namespace game::art
