#pragma once
// An RGBA picture being painted in memory, row 0 at the top.
#include "Runtime/Core/Float4.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Render/Color32.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rt {

class PixelImage final {
public:
    PixelImage(int width, int height)
        : width_(width), height_(height), pixels_(std::size_t(width) * height, Color::Clear()) {}

    // A clear picture of a new size, in the memory this one already holds.
    void Reset(int width, int height) {
        width_ = width;
        height_ = height;
        pixels_.assign(std::size_t(width) * height, Color::Clear());
    }

    int width() const { return width_; }
    int height() const { return height_; }
    Color& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    const Color& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    const std::vector<Color>& pixels() const { return pixels_; }

    // Source-over blend of colour c with the given coverage (0..1).
    void Blend(int x, int y, const Color& c, float coverage);
    // The same at full coverage for pixels x0..x1 of row y, all inside the image.
    void BlendRow(int x0, int x1, int y, const Color& c);
    // 8-bit RGBA, row 0 at the top, alpha not premultiplied.
    std::vector<std::uint8_t> ToRgba8() const;
    // The same pixels in the same row order, for a texture (Texture::FromPixels takes
    // them as rows bottom up: for pictures painted with y up).
    std::vector<Color32> ToColor32() const;

private:
    // d over-painted by a colour whose alpha a (> 0) is already scaled by the
    // coverage; cTimesA is the colour times a.
    static void BlendOver(Color& d, Float4 cTimesA, float a);

    int width_, height_;
    std::vector<Color> pixels_;
};

// Inline: it runs for every painted pixel of every generated picture. Each channel is
// (c * a + d * d.a * (1 - a)) / outA, worked out in the lanes of one vector.
inline void PixelImage::BlendOver(Color& d, Float4 cTimesA, float a) {
    const float outA = a + d.a * (1 - a);
    if (outA <= 1e-6f) {
        d = Color::Clear();
        return;
    }
    Float4 out = (cTimesA + LoadFloat4(&d) * d.a * (1 - a)) / outA;
    out[3] = outA;
    StoreFloat4(&d, out);
}

inline void PixelImage::Blend(int x, int y, const Color& c, float coverage) {
    if (!Contains(x, y))
        return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0)
        return;
    BlendOver(at(x, y), LoadFloat4(&c) * a, a);
}

inline void PixelImage::BlendRow(int x0, int x1, int y, const Color& c) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    if (a <= 0)
        return;
    const Float4 cTimesA = LoadFloat4(&c) * a;
    Color* row = &at(0, y);
    for (int x = x0; x <= x1; ++x)
        BlendOver(row[x], cTimesA, a);
}

} // namespace rt
