/*
 * Draws smooth-edged shapes into an image that may hold just a band of a larger picture's rows. A
 * shape comes as a bounding box, an inside test and usually a bound on the distance to its edge;
 * FillWith turns these into blended pixels. Far from the edge one test settles a whole run of
 * pixels, near it sixteen samples give the coverage. Coordinates are those of the whole picture,
 * and firstRow_ is taken off just to index the image, so bands painted apart fit together. Shapes
 * blend in call order.
 */
#include "Content/Art/ShapePainter.h"

#include "Runtime/Core/WorkerPool.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::art {

// The flag says that x does not matter, so FillWith and Fill ask for one colour per row instead of
// one per pixel.
Paint Solid(rt::Color c) {
    return Paint([c](float, float) { return c; }, true);
}

// The share of bottom grows with y: for y0 = 100 and y1 = 300, y = 150 gives 0.25. The floor of
// 1e-3 keeps equal ends from dividing by zero.
Paint VerticalGradient(float y0, rt::Color top, float y1, rt::Color bottom) {
    return Paint(
        [=](float, float y) { return rt::Color::Lerp(top, bottom, (y - y0) / std::max(1e-3f, y1 - y0)); },
        true);
}

// The colour varies along a row, so this paint goes without the row flag and is worked out pixel
// by pixel.
Paint RadialGradient(float cx, float cy, float radius, rt::Color inner, rt::Color outer) {
    return [=](float x, float y) {
        float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return rt::Color::Lerp(inner, outer, d / std::max(1e-3f, radius));
    };
}

namespace {

// An edge pixel is tested at 4 x 4 points, so its coverage moves in steps of 1/16. Another grid
// puts the outer points elsewhere, and the reach below must still cover them.
constexpr int kGrid = 4;
// A pixel's samples lie within 0.53 px of its centre; a little more keeps rounding
// in the inside tests from ever deciding a sample the other way.
constexpr float kSampleReach = 0.6f;

// The shapes' tests are templates here, so that the sixteen samples of an edge pixel
// and the distance bound are inlined calls; the public FillShape passes its functions.
// firstRow: the picture row that is the image's row 0 (the painter's band).
template <bool kHasEdge, class Inside, class Edge>
void FillWith(PixelImage& image, int firstRow, float x0, float y0, float x1, float y1, const Inside& inside,
              const Paint& paint, bool clipToPainted, const Edge& edgeDistance) {
    // The box is widened to whole pixels, then cut to the image's columns and the band's rows; a
    // shape wholly outside them touches no pixel.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    int iy0 = std::max(firstRow, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(image.width() - 1, static_cast<int>(std::ceil(x1)));
    int iy1 = std::min(firstRow + image.height() - 1, static_cast<int>(std::ceil(y1)));
    const bool rowPaint = paint.sameAlongRows();
    for (int y = iy0; y <= iy1; ++y) {
        if (rt::WorkerPool::ShuttingDown()) // at exit nobody will see it: do not hold the exit up
            return;
        const float cy = y + 0.5f;
        const int row = y - firstRow; // in the image
        // A paint that depends on y alone has one colour for the whole row.
        const rt::Color rowColour = rowPaint ? paint(ix0 + 0.5f, cy) : rt::Color{};
        auto colourAt = [&](int x) { return rowPaint ? rowColour : paint(x + 0.5f, cy); };
        auto blendWhole = [&](int x) {
            float coverage = 1.0f;
            // Clipped paint is scaled by the alpha already there, so it keeps the soft edge of the
            // shape beneath: full coverage over alpha 0.5 blends at 0.5.
            if (clipToPainted) {
                if (image.at(x, row).a <= 0.01f)
                    return;
                coverage *= image.at(x, row).a;
            }
            image.Blend(x, row, colourAt(x), coverage);
        };
        for (int x = ix0; x <= ix1; ++x) {
            if constexpr (kHasEdge) {
                // The bound shrinks by at most a pixel per pixel, so the pixels up to
                // (distance - reach) further along the row are as far from the edge.
                float d = edgeDistance(x + 0.5f, cy);
                // Past the reach, no sample of this pixel can lie across the edge. With d = 3.0
                // the run takes in int(2.4) = 2 more pixels, and the last is still at least 1.0
                // from the edge. A distance that overstates would skip real edge pixels.
                if (d > kSampleReach) {
                    int last = std::min(ix1, x + static_cast<int>(d - kSampleReach));
                    // No edge crosses the run, so the answer at its first centre holds for all of
                    // it.
                    if (inside(x + 0.5f, cy)) {
                        if (rowPaint && !clipToPainted)
                            image.BlendRow(x, last, row, rowColour);
                        else
                            for (int k = x; k <= last; ++k)
                                blendWhole(k);
                    }
                    x = last;
                    continue;
                }
            }
            if (clipToPainted && image.at(x, row).a <= 0.01f)
                continue;
            int hits = 0;
            for (int sy = 0; sy < kGrid; ++sy)
                for (int sx = 0; sx < kGrid; ++sx)
                    hits += inside(x + (sx + 0.5f) / kGrid, y + (sy + 0.5f) / kGrid);
            if (hits == 0)
                continue;
            // Eight hits of sixteen give 0.5; clipped over an alpha of 0.5, that leaves 0.25.
            float coverage = static_cast<float>(hits) / (kGrid * kGrid);
            if (clipToPainted)
                coverage *= image.at(x, row).a;
            image.Blend(x, row, colourAt(x), coverage);
        }
    }
}

} // namespace

// The box must enclose the shape, as nothing outside it is tested. A given edgeDistance must never
// overstate the distance and must shrink by at most one per pixel; without one, the box is sampled
// pixel by pixel.
void ShapePainter::FillShape(float x0, float y0, float x1, float y1,
                             const std::function<bool(float, float)>& inside, const Paint& paint,
                             bool clipToPainted, const EdgeDistance& edgeDistance) {
    if (edgeDistance)
        FillWith<true>(image_, firstRow_, x0, y0, x1, y1, inside, paint, clipToPainted, edgeDistance);
    else
        FillWith<false>(image_, firstRow_, x0, y0, x1, y1, inside, paint, clipToPainted, edgeDistance);
}

// The paint is asked in picture coordinates: a band with firstRow_ = 100 starts at y = 100.5, so a
// gradient runs on from one band to the next.
void ShapePainter::Fill(const Paint& paint) {
    for (int row = 0; row < image_.height(); ++row) {
        const float cy = firstRow_ + row + 0.5f;
        if (paint.sameAlongRows() && image_.width() > 0) {
            image_.BlendRow(0, image_.width() - 1, row, paint(0.5f, cy));
            continue;
        }
        for (int x = 0; x < image_.width(); ++x)
            image_.Blend(x, row, paint(x + 0.5f, cy), 1);
    }
}

namespace {
// Turns the point into the ellipse's own axes before testing it. With rx = 4, ry = 2 and 90
// degrees, a point 3 below the centre becomes u = 3, v = 0, and 9/16 is inside.
auto EllipseTest(float cx, float cy, float rx, float ry, float degrees) {
    float rad = degrees * rt::kDegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        float u = dx * c + dy * s, v = -dx * s + dy * c;
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0f;
    };
}

// In the ellipse's own frame scaled to a unit circle, distances shrink by at most
// 1 / min(rx, ry); so |scaled radius - 1| * min(rx, ry) never overstates the distance.
auto EllipseDistance(float cx, float cy, float rx, float ry, float degrees) {
    float rad = degrees * rt::kDegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    float minR = std::min(rx, ry);
    // With rx = 4 and ry = 2, a point 8 along the long axis gives |2 - 1| * 2 = 2, though the edge
    // is 4 away. Too small a value costs extra steps, not a wrong pixel.
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        float u = dx * c + dy * s, v = -dx * s + dy * c;
        return std::fabs(std::sqrt((u * u) / (rx * rx) + (v * v) / (ry * ry)) - 1.0f) * minR;
    };
}
} // namespace

void ShapePainter::FillEllipse(float cx, float cy, float rx, float ry, float degrees, const Paint& paint) {
    // A square of the longer radius holds the ellipse at any rotation.
    float r = std::max(rx, ry);
    FillWith<true>(image_, firstRow_, cx - r, cy - r, cx + r, cy + r, EllipseTest(cx, cy, rx, ry, degrees),
                   paint, false, EllipseDistance(cx, cy, rx, ry, degrees));
}

// Draws just where the image already has paint, so the shape to be decorated must be painted
// first.
void ShapePainter::FillEllipseClipped(float cx, float cy, float rx, float ry, float degrees,
                                      const Paint& paint) {
    float r = std::max(rx, ry);
    FillWith<true>(image_, firstRow_, cx - r, cy - r, cx + r, cy + r, EllipseTest(cx, cy, rx, ry, degrees),
                   paint, true, EllipseDistance(cx, cy, rx, ry, degrees));
}

// The stroke straddles the outline: rx = 10 with width 4 fills from 8 to 12 along that axis.
void ShapePainter::StrokeEllipse(float cx, float cy, float rx, float ry, float degrees, float width,
                                 const Paint& paint) {
    float orx = rx + width / 2, ory = ry + width / 2;
    // The floor matters because a zero radius would divide by zero, and a negative one, once
    // squared, would act as a positive one.
    float irx = std::max(0.1f, rx - width / 2), iry = std::max(0.1f, ry - width / 2);
    auto outer = EllipseTest(cx, cy, orx, ory, degrees);
    auto inner = EllipseTest(cx, cy, irx, iry, degrees);
    auto outerDistance = EllipseDistance(cx, cy, orx, ory, degrees);
    auto innerDistance = EllipseDistance(cx, cy, irx, iry, degrees);
    float r = std::max(rx, ry) + width;
    // The ring has two edges, so the nearer of the two bounds is the one that holds.
    FillWith<true>(
        image_, firstRow_, cx - r, cy - r, cx + r, cy + r,
        [&](float x, float y) { return outer(x, y) && !inner(x, y); }, paint, false,
        [&](float x, float y) { return std::min(outerDistance(x, y), innerDistance(x, y)); });
}

namespace {
// Clamping t makes a point beyond an end measure to that end. When a equals b, t stays 0 and the
// result is the distance to that point.
float SegmentDistance(rt::Vec2 p, rt::Vec2 a, rt::Vec2 b) {
    rt::Vec2 ab = b - a;
    float len2 = rt::Vec2::Dot(ab, ab);
    float t = len2 > 0 ? std::clamp(rt::Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}
} // namespace

// The last point joins the first, and either winding works. Parts that the outline encloses twice
// are left empty by the even-odd rule.
void ShapePainter::FillPolygon(const std::vector<rt::Vec2>& pts, const Paint& paint) {
    if (pts.size() < 3)
        return;
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    FillWith<true>(
        image_, firstRow_, x0, y0, x1, y1,
        [&](float x, float y) {
            // Even-odd crossing test.
            bool in = false;
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const auto& a = pts[i];
                const auto& b = pts[j];
                // Counts the sides crossed to the right of the point. A level side fails the first
                // condition, so the division never meets b.y == a.y.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                    in = !in;
            }
            return in;
        },
        paint, false,
        [&](float x, float y) {
            rt::Vec2 p{x, y};
            float best = std::numeric_limits<float>::max();
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                best = std::min(best, SegmentDistance(p, pts[j], pts[i]));
            return best;
        });
}

namespace {
// Measures how far the point lies beyond an inner rectangle shrunk by r. For a 10 x 6 rectangle at
// the origin with r = 2, the point (9.5, 5.5) gives qx = qy = 1.5, and 4.5 > 4 puts it outside the
// corner.
auto RoundedRectTest(float x, float y, float w, float h, float r) {
    r = std::min({r, w / 2, h / 2});
    return [=](float px, float py) {
        float qx = std::max(std::fabs(px - (x + w / 2)) - (w / 2 - r), 0.0f);
        float qy = std::max(std::fabs(py - (y + h / 2)) - (h / 2 - r), 0.0f);
        return qx * qx + qy * qy <= r * r;
    };
}

// Distance to the inner rectangle minus the radius: 1-Lipschitz and zero on the edge.
auto RoundedRectDistance(float x, float y, float w, float h, float r) {
    // Within the inner rectangle the answer is r, however far the edge. With r = 0 it is 0 there,
    // so the inside is sampled pixel by pixel: the same picture for more work.
    r = std::min({r, w / 2, h / 2});
    return [=](float px, float py) {
        float qx = std::max(std::fabs(px - (x + w / 2)) - (w / 2 - r), 0.0f);
        float qy = std::max(std::fabs(py - (y + h / 2)) - (h / 2 - r), 0.0f);
        return std::fabs(std::sqrt(qx * qx + qy * qy) - r);
    };
}
} // namespace

void ShapePainter::FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    FillWith<true>(image_, firstRow_, x, y, x + w, y + h, RoundedRectTest(x, y, w, h, radius), paint, false,
                   RoundedRectDistance(x, y, w, h, radius));
}

// Unlike StrokeEllipse, the stroke lies wholly inside the given rectangle. Taking width off the
// radius keeps both corner arcs on one centre: radius 8 and width 3 give 5, and 3 + 5 = 8.
void ShapePainter::StrokeRoundedRect(float x, float y, float w, float h, float radius, float width,
                                     const Paint& paint) {
    const float innerRadius = std::max(0.0f, radius - width);
    auto outer = RoundedRectTest(x, y, w, h, radius);
    auto inner = RoundedRectTest(x + width, y + width, w - 2 * width, h - 2 * width, innerRadius);
    auto outerDistance = RoundedRectDistance(x, y, w, h, radius);
    auto innerDistance = RoundedRectDistance(x + width, y + width, w - 2 * width, h - 2 * width, innerRadius);
    FillWith<true>(
        image_, firstRow_, x, y, x + w, y + h,
        [&](float px, float py) { return outer(px, py) && !inner(px, py); }, paint, false,
        [&](float px, float py) { return std::min(outerDistance(px, py), innerDistance(px, py)); });
}

void ShapePainter::FillCapsule(rt::Vec2 a, rt::Vec2 b, float radius, const Paint& paint) {
    rt::Vec2 ab = b - a;
    // The floor lets a equal b, which draws a circle.
    float len2 = std::max(1e-6f, rt::Vec2::Dot(ab, ab));
    FillWith<true>(
        image_, firstRow_, std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius,
        std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius,
        [&](float x, float y) {
            rt::Vec2 p{x, y};
            float t = std::clamp(rt::Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
            rt::Vec2 d = p - (a + ab * t);
            return d.SqrLength() <= radius * radius;
        },
        paint, false,
        [&](float x, float y) {
            return std::fabs(SegmentDistance({x, y}, a, b) - radius);
        });
}

} // namespace game::art
