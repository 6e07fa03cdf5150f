/*
 * Paints the panels, discs, hearts and gift box of the UI page. Each painter fills a square image
 * back to front through a ShapePainter, so later shapes cover earlier ones, then hands it to
 * DemoArt::Finish to become a texture. Boxes and hearts are polygons from the two outline helpers
 * below. Y grows upwards here, so the top of a picture has the largest y.
 */
#include "Demo/DemoUIArt.h"

#include "Demo/DemoArt.h"

#include "Runtime/Render/ShapePainter.h"

#include <cmath>
#include <vector>

namespace demo {

namespace {

using rt::Color;
using rt::PixelImage;
using rt::ShapePainter;
using rt::Texture;
using rt::Vec2;

// Walks the four corners counterclockwise from (x1, y1), nine points each at 11.25 degree steps;
// the straight sides are simply the jumps from one arc's end to the next arc's start. Keep r
// within half the shorter side, or the arc centres cross over.
std::vector<Vec2> RoundedOutline(float x0, float y0, float x1, float y1, float r) {
    std::vector<Vec2> pts;
    const Vec2 centres[4] = {{x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}, {x1 - r, y0 + r}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= 8; ++i) {
            float a = (corner * 90 + i * 90.0f / 8) * rt::kDegToRad;
            pts.push_back({centres[corner].x + std::cos(a) * r, centres[corner].y + std::sin(a) * r});
        }
    return pts;
}

// Traces the heart curve in 72 steps without repeating the first point. Its x spans -16 to 16 and
// its lowest y is -17 (at t = pi), so dividing by 36 leaves a margin: the tip lands at 0.54 -
// 17/36, about 0.07 of the size.
std::vector<Vec2> HeartOutline(float size) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 72; ++i) {
        float t = i * 2 * rt::kPi / 72;
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({size / 2 + x * size / 36, size * 0.54f + y * size / 36});
    }
    return pts;
}

} // namespace

std::shared_ptr<Texture> DemoUIArt::RoundedBox(int size, float radius, Color top, Color bottom, Color edge,
                                               float edgeWidth) {
    PixelImage img(size, size);
    ShapePainter p(img);
    const float s = static_cast<float>(size);
    p.FillPolygon(RoundedOutline(0, 0, s, s, radius), rt::Solid(edge));
    // Covers all but a rim of the edge colour. Taking edgeWidth off the radius too keeps both arcs
    // on the same centres, so the rim stays equally wide round the corners; edgeWidth must not
    // exceed radius.
    p.FillPolygon(RoundedOutline(edgeWidth, edgeWidth, s - edgeWidth, s - edgeWidth, radius - edgeWidth),
                  [=](float px, float py) {
                      const Vec2 at{px, py};
                      return Color::Lerp(bottom, top, at.y / s);
                  });
    return DemoArt::Finish(img, "DemoUIBox");
}

std::shared_ptr<Texture> DemoUIArt::Disc(int size, Color fill, Color ring, float ringWidth) {
    PixelImage img(size, size);
    ShapePainter p(img);
    const float c = size / 2.0f;
    p.FillCircle(c, c, c - 1, rt::Solid(ring));
    p.FillCircle(c, c, c - 1 - ringWidth, [=](float px, float py) {
        const Vec2 at{px, py};
        // Runs from 0 at the centre to nearly 1 at the top; the lower half goes negative and is
        // clamped to plain fill.
        float t = (at.y - c) / c; // lighter towards the top
        return Color::Lerp(fill, Color(1, 1, 1, fill.a), std::max(0.0f, t) * 0.35f);
    });
    return DemoArt::Finish(img, "DemoUIDisc");
}

std::shared_ptr<Texture> DemoUIArt::Heart(int size, bool full) {
    PixelImage img(size, size);
    ShapePainter p(img);
    auto outline = HeartOutline(static_cast<float>(size));
    const Color red = Color::FromHex(0xF0384E), dark = Color::FromHex(0x7A1022);
    if (full) {
        p.FillPolygon(outline, [=](float px, float py) {
            const Vec2 at{px, py};
            return Color::Lerp(dark, red, 0.45f + at.y / size);
        });
        p.FillEllipse(size * 0.34f, size * 0.66f, size * 0.09f, size * 0.06f, 35,
                      rt::Solid(Color(1, 1, 1, 0.7f)));
    }
    // The modulo joins the last point back to the first, closing the line.
    for (std::size_t i = 0; i < outline.size(); ++i)
        p.FillCapsule(outline[i], outline[(i + 1) % outline.size()], (size * 0.06f) / 2,
                      rt::Solid(full ? dark : Color(1, 1, 1, 0.8f)));
    return DemoArt::Finish(img, full ? "DemoUIHeart" : "DemoUIHollowHeart");
}

std::shared_ptr<Texture> DemoUIArt::GiftBox(int size) {
    PixelImage img(size, size);
    ShapePainter p(img);
    const float s = static_cast<float>(size);
    const Color body = Color::FromHex(0x8A5CF0), lid = Color::FromHex(0xA47BFF),
                ribbon = Color::FromHex(0xFFD23F);
    p.FillPolygon(RoundedOutline(s * 0.14f, s * 0.06f, s * 0.86f, s * 0.62f, s * 0.05f), rt::Solid(body));
    // The lid starts at 0.58, below the body's top at 0.62, so no gap shows between them.
    p.FillPolygon(RoundedOutline(s * 0.08f, s * 0.58f, s * 0.92f, s * 0.76f, s * 0.05f), rt::Solid(lid));
    p.FillRoundedRect(s * 0.44f, s * 0.06f, s * 0.12f, s * 0.70f, 0, rt::Solid(ribbon));
    p.FillEllipse(s * 0.36f, s * 0.84f, s * 0.13f, s * 0.07f, 25, rt::Solid(ribbon));
    p.FillEllipse(s * 0.64f, s * 0.84f, s * 0.13f, s * 0.07f, -25, rt::Solid(ribbon));
    // Painted last to hide the gap between the bow loops, which end near 0.49 and 0.51.
    p.FillCircle(s * 0.5f, s * 0.79f, s * 0.05f, rt::Solid(Color::FromHex(0xE8A91C)));
    return DemoArt::Finish(img, "DemoUIGift");
}

} // namespace demo
