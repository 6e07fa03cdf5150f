// Shapes that sample only near their edges must give exactly the pixels of
// sampling every pixel of their bounding box.
#include "Runtime/Render/ShapePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using rt::PixelImage;
using rt::ShapePainter;

bool Same(const PixelImage& a, const PixelImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const rt::Color &p = a.at(x, y), &q = b.at(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a)
                return false;
        }
    return true;
}

struct Case {
    std::string name;
    std::function<void(ShapePainter&, const rt::Paint&)> fast;
    std::function<void(ShapePainter&, const rt::Paint&)> everywhere; // as a bare inside test
};

TEST(ShapePainterTest, EdgeSamplingMatchesSamplingEverywhere) {
    const auto paint = rt::VerticalGradient(0, {1, 0.5f, 0.2f, 0.9f}, 96, {0.1f, 0.3f, 0.9f, 0.6f});
    auto ellipse = [](float cx, float cy, float rx, float ry, float degrees) {
        float rad = degrees * rt::kDegToRad, c = std::cos(rad), s = std::sin(rad);
        return [=](float x, float y) {
            float dx = x - cx, dy = y - cy;
            float u = dx * c + dy * s, v = -dx * s + dy * c;
            return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0f;
        };
    };
    const std::vector<rt::Vec2> star = {{48, 4},  {58, 36}, {92, 38}, {64, 58}, {76, 92},
                                        {48, 70}, {20, 92}, {32, 58}, {4, 38},  {38, 36}};
    const std::vector<Case> cases = {
        {"rotated ellipse",
         [](ShapePainter& p, const rt::Paint& paint) {
             p.FillEllipse(47.3f, 51.1f, 40.5f, 17.25f, 33, paint);
         },
         [&](ShapePainter& p, const rt::Paint& paint) {
             p.FillShape(6.8f, 10.6f, 87.8f, 91.6f, ellipse(47.3f, 51.1f, 40.5f, 17.25f, 33), paint);
         }},
        {"thin ellipse",
         [](ShapePainter& p, const rt::Paint& paint) { p.FillEllipse(50, 50, 44, 0.8f, 0, paint); },
         [&](ShapePainter& p, const rt::Paint& paint) {
             p.FillShape(6, 6, 94, 94, ellipse(50, 50, 44, 0.8f, 0), paint);
         }},
        {"star", [&](ShapePainter& p, const rt::Paint& paint) { p.FillPolygon(star, paint); },
         [&](ShapePainter& p, const rt::Paint& paint) {
             p.FillShape(
                 4, 4, 92, 92,
                 [&](float x, float y) {
                     bool in = false;
                     for (std::size_t i = 0, j = star.size() - 1; i < star.size(); j = i++) {
                         const auto &a = star[i], &b = star[j];
                         if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                             in = !in;
                     }
                     return in;
                 },
                 paint);
         }},
        {"rounded rectangle",
         [](ShapePainter& p, const rt::Paint& paint) { p.FillRoundedRect(3.5f, 10.25f, 88, 60, 21, paint); },
         [](ShapePainter& p, const rt::Paint& paint) {
             float x = 3.5f, y = 10.25f, w = 88, h = 60, r = 21;
             p.FillShape(
                 x, y, x + w, y + h,
                 [=](float px, float py) {
                     float qx = std::max(std::fabs(px - (x + w / 2)) - (w / 2 - r), 0.0f);
                     float qy = std::max(std::fabs(py - (y + h / 2)) - (h / 2 - r), 0.0f);
                     return qx * qx + qy * qy <= r * r;
                 },
                 paint);
         }},
        {"capsule",
         [](ShapePainter& p, const rt::Paint& paint) {
             p.FillCapsule({12, 80}, {70.5f, 21}, 9.5f, paint);
         },
         [](ShapePainter& p, const rt::Paint& paint) {
             const rt::Vec2 a{12, 80}, ab = rt::Vec2{70.5f, 21} - a;
             const float len2 = rt::Vec2::Dot(ab, ab);
             p.FillShape(
                 0, 0, 95, 95,
                 [=](float x, float y) {
                     const rt::Vec2 q{x, y};
                     const float t = std::clamp(rt::Vec2::Dot(q - a, ab) / len2, 0.0f, 1.0f);
                     return (q - (a + ab * t)).SqrLength() <= 9.5f * 9.5f;
                 },
                 paint);
         }},
        {"ring",
         [](ShapePainter& p, const rt::Paint& paint) { p.StrokeEllipse(50, 46, 30, 22, -20, 7, paint); },
         [&](ShapePainter& p, const rt::Paint& paint) {
             auto outer = ellipse(50, 46, 33.5f, 25.5f, -20), inner = ellipse(50, 46, 26.5f, 18.5f, -20);
             p.FillShape(
                 0, 0, 95, 95, [&](float x, float y) { return outer(x, y) && !inner(x, y); }, paint);
         }},
    };
    const auto underneath = [](ShapePainter& p) {
        p.FillCircle(30, 30, 25, rt::Solid({0.2f, 0.8f, 0.4f, 0.7f}));
    };
    for (const Case& c : cases) {
        // Painted over a half-painted picture, so clipping and blending both show.
        PixelImage fast(96, 96), everywhere(96, 96);
        ShapePainter pf(fast), pe(everywhere);
        for (ShapePainter* p : {&pf, &pe})
            underneath(*p);
        c.fast(pf, paint);
        c.everywhere(pe, paint);
        EXPECT_TRUE(Same(fast, everywhere)) << c.name;

        // The same shapes painted in bands of rows, each band a picture of its own.
        for (int first = 0; first < 96; first += 7) {
            PixelImage band(96, std::min(7, 96 - first));
            ShapePainter pb(band, first);
            underneath(pb);
            c.fast(pb, paint);
            bool same = true;
            for (int y = 0; y < band.height(); ++y)
                for (int x = 0; x < 96; ++x)
                    same = same && band.at(x, y) == everywhere.at(x, first + y);
            EXPECT_TRUE(same) << c.name << ", the band from row " << first;
        }
    }
}

} // namespace
