#pragma once
// An RGBA picture being painted in memory, row 0 at the top.
#include "Runtime/Core/Math.h"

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

} // namespace game::art
