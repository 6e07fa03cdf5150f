#include "Runtime/Render/ShapePainter.h"

#include "Runtime/Core/Float4.h"
#include "Runtime/Core/WorkerPool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace rt {

Paint Solid(Color c) {
    return Paint([c](float, float) { return c; }, true);
}

Paint VerticalGradient(float y0, Color top, float y1, Color bottom) {
    return Paint(
        [=](float, float y) { return Color::Lerp(top, bottom, (y - y0) / std::max(1e-3f, y1 - y0)); }, true);
}

Paint RadialGradient(float cx, float cy, float radius, Color inner, Color outer) {
    return [=](float x, float y) {
        float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return Color::Lerp(inner, outer, d / std::max(1e-3f, radius));
    };
}

namespace {

constexpr int kGrid = 4;
// A pixel's samples lie within 0.53 px of its centre; a little more keeps rounding
// in the inside tests from ever deciding a sample the other way.
constexpr float kSampleReach = 0.6f;

// The sample columns of a pixel, from its left edge.
const Float4 kSampleColumns{0.5f / kGrid, 1.5f / kGrid, 2.5f / kGrid, 3.5f / kGrid};

// Lanes of a mask that are set (-1), counted.
int Count(Int4 lanes) { return -(lanes[0] + lanes[1] + lanes[2] + lanes[3]); }

// How many of pixel (x, y)'s samples lie inside. A test that can answer for a row of
// samples at once (Lanes: the four at x + kSampleColumns) does, with the same
// arithmetic in each lane as for a single sample.
template <class Inside> int Hits(const Inside& inside, int x, int y) {
    static_assert(kGrid == 4, "a row of samples is one vector");
    int hits = 0;
    for (int sy = 0; sy < kGrid; ++sy) {
        const float sampleY = y + (sy + 0.5f) / kGrid;
        if constexpr (requires { inside.Lanes(0.0f, 0.0f); })
            hits += Count(inside.Lanes(static_cast<float>(x), sampleY));
        else
            for (int sx = 0; sx < kGrid; ++sx)
                hits += inside(x + (sx + 0.5f) / kGrid, sampleY);
    }
    return hits;
}

// The shapes' tests are templates here, so that the sixteen samples of an edge pixel
// and the distance bound are inlined calls; the public FillShape passes its functions.
// firstRow: the picture row that is the image's row 0 (the painter's band).
template <bool kHasEdge, class Inside, class Edge>
void FillWith(PixelImage& image, int firstRow, float x0, float y0, float x1, float y1, const Inside& inside,
              const Paint& paint, bool clipToPainted, const Edge& edgeDistance) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    int iy0 = std::max(firstRow, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(image.width() - 1, static_cast<int>(std::ceil(x1)));
    int iy1 = std::min(firstRow + image.height() - 1, static_cast<int>(std::ceil(y1)));
    const bool rowPaint = paint.sameAlongRows();
    for (int y = iy0; y <= iy1; ++y) {
        if (WorkerPool::ShuttingDown()) // at exit nobody will see it: do not hold the exit up
            return;
        const float cy = y + 0.5f;
        const int row = y - firstRow; // in the image
        // A paint that depends on y alone has one colour for the whole row.
        const Color rowColour = rowPaint ? paint(ix0 + 0.5f, cy) : Color{};
        auto colourAt = [&](int x) { return rowPaint ? rowColour : paint(x + 0.5f, cy); };
        auto blendWhole = [&](int x) {
            float coverage = 1.0f;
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
                if (d > kSampleReach) {
                    int last = std::min(ix1, x + static_cast<int>(d - kSampleReach));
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
            const int hits = Hits(inside, x, y);
            if (hits == 0)
                continue;
            float coverage = static_cast<float>(hits) / (kGrid * kGrid);
            if (clipToPainted)
                coverage *= image.at(x, row).a;
            image.Blend(x, row, colourAt(x), coverage);
        }
    }
}

} // namespace

void ShapePainter::FillShape(float x0, float y0, float x1, float y1,
                             const std::function<bool(float, float)>& inside, const Paint& paint,
                             bool clipToPainted, const EdgeDistance& edgeDistance) {
    if (edgeDistance)
        FillWith<true>(image_, firstRow_, x0, y0, x1, y1, inside, paint, clipToPainted, edgeDistance);
    else
        FillWith<false>(image_, firstRow_, x0, y0, x1, y1, inside, paint, clipToPainted, edgeDistance);
}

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
struct EllipseTest {
    float cx, cy, rx, ry, c, s;

    EllipseTest(float cx_, float cy_, float rx_, float ry_, float degrees)
        : cx(cx_), cy(cy_), rx(rx_), ry(ry_), c(std::cos(degrees * kDegToRad)),
          s(std::sin(degrees * kDegToRad)) {}

    bool operator()(float x, float y) const {
        float dx = x - cx, dy = y - cy;
        float u = dx * c + dy * s, v = -dx * s + dy * c;
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0f;
    }
    Int4 Lanes(float x, float y) const {
        const Float4 dx = (Splat(x) + kSampleColumns) - cx;
        const float dy = y - cy;
        const Float4 u = dx * c + dy * s, v = -dx * s + dy * c;
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0f;
    }
};

// Inside the first and not the second: a ring.
template <class Outer, class Inner> struct RingTest {
    Outer outer;
    Inner inner;
    bool operator()(float x, float y) const { return outer(x, y) && !inner(x, y); }
    Int4 Lanes(float x, float y) const { return outer.Lanes(x, y) & ~inner.Lanes(x, y); }
};

// In the ellipse's own frame scaled to a unit circle, distances shrink by at most
// 1 / min(rx, ry); so |scaled radius - 1| * min(rx, ry) never overstates the distance.
auto EllipseDistance(float cx, float cy, float rx, float ry, float degrees) {
    float rad = degrees * kDegToRad;
    float c = std::cos(rad), s = std::sin(rad);
    float minR = std::min(rx, ry);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        float u = dx * c + dy * s, v = -dx * s + dy * c;
        return std::fabs(std::sqrt((u * u) / (rx * rx) + (v * v) / (ry * ry)) - 1.0f) * minR;
    };
}
} // namespace

void ShapePainter::FillEllipse(float cx, float cy, float rx, float ry, float degrees, const Paint& paint) {
    float r = std::max(rx, ry);
    FillWith<true>(image_, firstRow_, cx - r, cy - r, cx + r, cy + r, EllipseTest(cx, cy, rx, ry, degrees),
                   paint, false, EllipseDistance(cx, cy, rx, ry, degrees));
}

void ShapePainter::FillEllipseClipped(float cx, float cy, float rx, float ry, float degrees,
                                      const Paint& paint) {
    float r = std::max(rx, ry);
    FillWith<true>(image_, firstRow_, cx - r, cy - r, cx + r, cy + r, EllipseTest(cx, cy, rx, ry, degrees),
                   paint, true, EllipseDistance(cx, cy, rx, ry, degrees));
}

void ShapePainter::StrokeEllipse(float cx, float cy, float rx, float ry, float degrees, float width,
                                 const Paint& paint) {
    float orx = rx + width / 2, ory = ry + width / 2;
    float irx = std::max(0.1f, rx - width / 2), iry = std::max(0.1f, ry - width / 2);
    const RingTest<EllipseTest, EllipseTest> ring{EllipseTest(cx, cy, orx, ory, degrees),
                                                  EllipseTest(cx, cy, irx, iry, degrees)};
    auto outerDistance = EllipseDistance(cx, cy, orx, ory, degrees);
    auto innerDistance = EllipseDistance(cx, cy, irx, iry, degrees);
    float r = std::max(rx, ry) + width;
    FillWith<true>(image_, firstRow_, cx - r, cy - r, cx + r, cy + r, ring, paint, false,
                   [&](float x, float y) { return std::min(outerDistance(x, y), innerDistance(x, y)); });
}

namespace {
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = Vec2::Dot(ab, ab);
    float t = len2 > 0 ? std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

// The even-odd crossing test. Where an edge crosses a line of samples depends on the
// line's y alone: it is worked out once for each of the few lines in use (a pixel's
// four sample rows and its centre, the same all along a row of pixels), and each
// sample then only compares.
class PolygonTest {
public:
    explicit PolygonTest(const std::vector<Vec2>& points) : points_(points) {}

    bool operator()(float x, float y) const {
        bool in = false;
        for (float crossing : Crossings(y))
            in = in != (x < crossing);
        return in;
    }
    Int4 Lanes(float x, float y) const {
        const Float4 xs = Splat(x) + kSampleColumns;
        Int4 in{0, 0, 0, 0};
        for (float crossing : Crossings(y))
            in ^= xs < crossing;
        return in;
    }

private:
    struct Line {
        float y = 0;
        bool held = false;
        std::vector<float> crossings;
    };

    const std::vector<float>& Crossings(float y) const {
        for (const Line& line : lines_)
            if (line.held && line.y == y)
                return line.crossings;
        Line& line = lines_[next_];
        next_ = (next_ + 1) % lines_.size();
        line.y = y;
        line.held = true;
        line.crossings.clear();
        for (std::size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
            const Vec2& a = points_[i];
            const Vec2& b = points_[j];
            if ((a.y > y) != (b.y > y))
                line.crossings.push_back((b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x);
        }
        return line.crossings;
    }

    const std::vector<Vec2>& points_;
    mutable std::array<Line, kGrid + 2> lines_;
    mutable std::size_t next_ = 0;
};
} // namespace

void ShapePainter::FillPolygon(const std::vector<Vec2>& pts, const Paint& paint) {
    if (pts.size() < 3)
        return;
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The nearest edge: squared distances compared, one root taken.
    struct Edge {
        Vec2 a, ab;
        float len2;
    };
    std::vector<Edge> edges;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        edges.push_back({pts[j], pts[i] - pts[j], Vec2::Dot(pts[i] - pts[j], pts[i] - pts[j])});
    FillWith<true>(image_, firstRow_, x0, y0, x1, y1, PolygonTest(pts), paint, false, [&](float x, float y) {
        const Vec2 p{x, y};
        float best = std::numeric_limits<float>::max();
        for (const Edge& e : edges) {
            const float t = e.len2 > 0 ? std::clamp(Vec2::Dot(p - e.a, e.ab) / e.len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, (p - (e.a + e.ab * t)).SqrLength());
        }
        return std::sqrt(best);
    });
}

namespace {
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

namespace {
struct CapsuleTest {
    Vec2 a, ab;
    float len2, radius;

    bool operator()(float x, float y) const {
        Vec2 p{x, y};
        float t = std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
        Vec2 d = p - (a + ab * t);
        return d.SqrLength() <= radius * radius;
    }
    Int4 Lanes(float x, float y) const {
        const Float4 px = Splat(x) + kSampleColumns;
        const Float4 t = Clamp(((px - a.x) * ab.x + (y - a.y) * ab.y) / len2, Splat(0), Splat(1));
        const Float4 dx = px - (a.x + ab.x * t), dy = y - (a.y + ab.y * t);
        return dx * dx + dy * dy <= radius * radius;
    }
};
} // namespace

void ShapePainter::FillCapsule(Vec2 a, Vec2 b, float radius, const Paint& paint) {
    Vec2 ab = b - a;
    float len2 = std::max(1e-6f, Vec2::Dot(ab, ab));
    FillWith<true>(image_, firstRow_, std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius,
                   std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius, CapsuleTest{a, ab, len2, radius},
                   paint, false, [&](float x, float y) {
                       return std::fabs(SegmentDistance({x, y}, a, b) - radius);
                   });
}

} // namespace rt
