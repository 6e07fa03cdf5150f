/*
 * Reduces each shape to a bounding box and a function giving the signed distance from a point to
 * the outline. Cover walks the box, turns each pixel centre's distance into coverage and passes
 * the shader's colour on to Blend for compositing. VerticalGradient takes neither step: it
 * overwrites whole rows.
 */
#include "Runtime/Render/PixelPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

namespace {

// t is the nearest point's place along the segment, held to 0..1 so that points past an end
// measure to that end. From (0,0) to (4,0), the point (6,0) gives 24/16 = 1.5, held to 1, and a
// distance of 2. A segment of no length takes t = 0 instead of dividing by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.SqrLength();
    float t = len2 > 0 ? std::clamp(Vec2::Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Length();
}

} // namespace

void PixelPainter::Blend(int x, int y, const Color& color, float coverage) {
    if (x < 0 || y < 0 || x >= target_.width() || y >= target_.height())
        return;
    float sa = Clamp01(color.a * coverage);
    // Leaving here keeps oa above zero for the division in mix.
    if (sa <= 0)
        return;
    Color32& d = target_.EditPixels()[static_cast<std::size_t>(y) * target_.width() + x];
    float da = d.a / 255.0f;
    float oa = sa + da * (1 - sa);
    // Stored colours are not premultiplied, so each side is weighted by its alpha and the sum
    // divided by the result's. Over a fully transparent pixel da is 0 and the paint's colour comes
    // through unmixed.
    auto mix = [&](float s, std::uint8_t dst) {
        return Color32::ToByte((s * sa + (dst / 255.0f) * da * (1 - sa)) / oa);
    };
    d = {mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b), Color32::ToByte(oa)};
}

void PixelPainter::Cover(float x0, float y0, float x1, float y1, const std::function<float(Vec2)>& distance,
                         const Shader& shader) {
    // One pixel wider than the shape on each side, for the soft edge, then cut to the texture.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
    int ix1 = std::min(target_.width() - 1, static_cast<int>(std::ceil(x1 + 1)));
    int iy1 = std::min(target_.height() - 1, static_cast<int>(std::ceil(y1 + 1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            // A distance of -0.5 or less covers fully, 0 covers half and 0.5 or more not at all.
            float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (coverage > 0)
                Blend(x, y, shader(p), coverage);
        }
}

void PixelPainter::VerticalGradient(const Color& bottom, const Color& top) {
    const int w = target_.width(), h = target_.height();
    auto& px = target_.EditPixels();
    for (int y = 0; y < h; ++y) {
        // A texture one row high has no span to divide by and takes the bottom colour.
        Color32 c = Color32::From(Color::Lerp(bottom, top, h > 1 ? static_cast<float>(y) / (h - 1) : 0.0f));
        std::fill_n(px.begin() + static_cast<std::ptrdiff_t>(y) * w, w, c);
    }
}

void PixelPainter::FillRect(const Rect& r, const Shader& shader) {
    Vec2 c = r.Center();
    Vec2 half{r.width / 2, r.height / 2};
    Cover(
        r.x, r.y, r.xMax(), r.yMax(),
        [=](Vec2 p) {
            float dx = std::fabs(p.x - c.x) - half.x, dy = std::fabs(p.y - c.y) - half.y;
            return std::max(dx, dy);
        },
        shader);
}

void PixelPainter::FillCircle(Vec2 centre, float radius, const Shader& shader) {
    Cover(
        centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
        [=](Vec2 p) { return (p - centre).Length() - radius; }, shader);
}

void PixelPainter::FillEllipse(Vec2 centre, Vec2 radii, float degrees, const Shader& shader) {
    if (radii.x <= 0 || radii.y <= 0)
        return;
    const float rad = degrees * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
    const float extent = std::max(radii.x, radii.y);
    Cover(
        centre.x - extent, centre.y - extent, centre.x + extent, centre.y + extent,
        [=](Vec2 p) {
            Vec2 d = p - centre;
            Vec2 q{d.x * cs + d.y * sn, -d.x * sn + d.y * cs}; // into the ellipse's own axes
            // The implicit function over the length of its gradient: close to the
            // true distance near the outline, which is all the smoothing needs.
            float f = (q.x * q.x) / (radii.x * radii.x) + (q.y * q.y) / (radii.y * radii.y) - 1;
            Vec2 g{2 * q.x / (radii.x * radii.x), 2 * q.y / (radii.y * radii.y)};
            float gl = g.Length();
            // The gradient vanishes at the centre, so a value well inside is returned there
            // instead of the quotient.
            return gl > 1e-6f ? f / gl : -extent;
        },
        shader);
}

void PixelPainter::FillPolygon(std::span<const Vec2> pts, const Shader& shader) {
    if (pts.size() < 3)
        return;
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    std::vector<Vec2> poly(pts.begin(), pts.end());
    Cover(
        x0, y0, x1, y1,
        [poly](Vec2 p) {
            float best = std::numeric_limits<float>::max();
            bool inside = false;
            // j trails i by one, starting at the last point, so the closing edge is included.
            for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                const Vec2 a = poly[j], b = poly[i];
                best = std::min(best, SegmentDistance(p, a, b));
                // Even-odd rule: each edge crossed by a ray going right from p flips inside. Level
                // edges fail the first test, so a.y - b.y is never zero in the division.
                if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        shader);
}

void PixelPainter::StrokeLine(Vec2 a, Vec2 b, float width, const Color& color) {
    const float r = width / 2;
    Cover(
        std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
        [=](Vec2 p) { return SegmentDistance(p, a, b) - r; }, Solid(color));
}

void PixelPainter::StrokeCircle(Vec2 centre, float radius, float width, const Color& color) {
    // The ring's outer radius. With radius 10 and width 2, a point 11.25 from the centre is 1.25 -
    // 1 = 0.25 outside, so a quarter covered.
    const float r = radius + width / 2;
    Cover(
        centre.x - r, centre.y - r, centre.x + r, centre.y + r,
        [=](Vec2 p) { return std::fabs((p - centre).Length() - radius) - width / 2; }, Solid(color));
}

} // namespace rt
