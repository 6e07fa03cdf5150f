#pragma once
// Anti-aliased shapes painted into a texture's pixels, for pictures generated at
// start-up. Coordinates are texture pixels with (0, 0) the bottom-left corner; a
// pixel's centre is at (x + 0.5, y + 0.5). Edges are smoothed over one pixel from
// each shape's distance to its outline. Paint goes over what is there (alpha
// blending); call Commit on the texture afterwards.
#include "Runtime/Core/Math.h"
#include "Runtime/Render/Texture.h"

#include <functional>
#include <span>

namespace rt {

class PixelPainter final {
public:
    // A colour per pixel centre, for gradients and patterns inside a shape.
    using Shader = std::function<Color(Vec2 pixel)>;

    explicit PixelPainter(Texture& target) : target_(target) {}

    void Clear(const Color& color) { target_.Fill(color); }
    // Over the whole texture, bottom colour to top colour.
    void VerticalGradient(const Color& bottom, const Color& top);

    void FillRect(const Rect& rect, const Color& color) { FillRect(rect, Solid(color)); }
    void FillRect(const Rect& rect, const Shader& shader);
    void FillCircle(Vec2 centre, float radius, const Color& color) {
        FillCircle(centre, radius, Solid(color));
    }
    void FillCircle(Vec2 centre, float radius, const Shader& shader);
    // An ellipse with radii along its own axes, turned by degrees (counter-clockwise).
    void FillEllipse(Vec2 centre, Vec2 radii, float degrees, const Color& color) {
        FillEllipse(centre, radii, degrees, Solid(color));
    }
    void FillEllipse(Vec2 centre, Vec2 radii, float degrees, const Shader& shader);
    // Any simple polygon (convex or not), points in either winding.
    void FillPolygon(std::span<const Vec2> points, const Color& color) { FillPolygon(points, Solid(color)); }
    void FillPolygon(std::span<const Vec2> points, const Shader& shader);
    // A line with round ends.
    void StrokeLine(Vec2 a, Vec2 b, float width, const Color& color);
    void StrokeCircle(Vec2 centre, float radius, float width, const Color& color);

    // Blends one colour into one pixel at a coverage in 0..1.
    void Blend(int x, int y, const Color& color, float coverage);

private:
    static Shader Solid(const Color& c) {
        return [c](Vec2) { return c; };
    }
    // Paints the pixels of a box by a signed distance (negative inside).
    void Cover(float x0, float y0, float x1, float y1, const std::function<float(Vec2)>& distance,
               const Shader& shader);

    Texture& target_;
};

} // namespace rt
