#pragma once
// Anti-aliased shapes for pictures generated in code: each pixel's coverage
// is sampled on a 4x4 grid, and a shape's colour may vary across it. Shapes that
// know a lower bound on their distance to their own edge sample only near it:
// pixels farther away are wholly in or out, and come out exactly as sampled.
#include "Runtime/Render/Paint.h"
#include "Runtime/Render/PixelImage.h"

#include <functional>
#include <vector>

namespace rt {

// A lower bound on the distance from a point to the shape's edge, growing no faster
// than the distance itself (1-Lipschitz); empty for shapes that sample everywhere.
using EdgeDistance = std::function<float(float x, float y)>;

Paint Solid(Color c);                                                // the same along rows
Paint VerticalGradient(float y0, Color top, float y1, Color bottom); // the same along rows
Paint RadialGradient(float cx, float cy, float radius, Color inner, Color outer);

class ShapePainter final {
public:
    explicit ShapePainter(PixelImage& image) : image_(image) {}
    // The image holds a band of a taller picture, from picture row firstRow down;
    // shapes keep picture coordinates. Bands painted side by side, each with every
    // shape, come out as the picture painted in one pass.
    ShapePainter(PixelImage& band, int firstRow) : image_(band), firstRow_(firstRow) {}

    void Fill(const Paint& paint);
    void FillEllipse(float cx, float cy, float rx, float ry, float degrees, const Paint& paint);
    void FillCircle(float cx, float cy, float r, const Paint& paint) { FillEllipse(cx, cy, r, r, 0, paint); }
    void StrokeEllipse(float cx, float cy, float rx, float ry, float degrees, float width,
                       const Paint& paint);
    void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);
    void FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint);
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float width, const Paint& paint);
    void FillCapsule(Vec2 a, Vec2 b, float radius, const Paint& paint);
    // Only where the image is already painted (alpha > 0): for markings on a body.
    void FillEllipseClipped(float cx, float cy, float rx, float ry, float degrees, const Paint& paint);

    // Any shape given as an inside test, over a bounding box; with an edge distance
    // only pixels near the edge are supersampled.
    void FillShape(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                   const Paint& paint, bool clipToPainted = false, const EdgeDistance& edgeDistance = {});

private:
    PixelImage& image_;
    int firstRow_ = 0;
};

} // namespace rt
