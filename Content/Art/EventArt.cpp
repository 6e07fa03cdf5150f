/*
 * Paints effect pictures from shapes and gradients. The functions all take the same path: an image
 * of the given size, a painter on it, then layers from back to front, so moving a call changes
 * what covers what. Nothing is kept between calls, and the functions can be called in any order.
 */
#include "Content/Art/EventArt.h"

#include "Runtime/Render/ShapePainter.h"

#include <cmath>

namespace game::art {

namespace {
constexpr float kPi = 3.14159265f;
}

rt::PixelImage DrawTeleportBlock(int size) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(size), m = s * 0.06f;
    // Glow around the cube.
    p.FillRoundedRect(0, 0, s, s, s * 0.22f,
                      rt::RadialGradient(s / 2, s / 2, s * 0.7f, {0.8f, 0.5f, 1, 0.55f}, {0.5f, 0.2f, 1, 0}));
    // The cube: a deep violet face with a lighter top-left.
    p.FillRoundedRect(m, m, s - 2 * m, s - 2 * m, s * 0.12f,
                      rt::VerticalGradient(m, {0.62f, 0.4f, 0.98f, 1}, s - m, {0.25f, 0.1f, 0.55f, 1}));
    p.StrokeRoundedRect(m, m, s - 2 * m, s - 2 * m, s * 0.12f, s * 0.035f, rt::Solid({0.92f, 0.85f, 1, 1}));
    // Bevel lines from the corners, as facets of a crystal.
    const float in = s * 0.26f;
    // Each line joins a corner of the cube to the matching corner of the inner square drawn next,
    // so all of them must keep using the same insets m and in.
    for (auto [a, b] :
         {std::pair{rt::Vec2{m, m}, rt::Vec2{in, in}}, std::pair{rt::Vec2{s - m, m}, rt::Vec2{s - in, in}},
          std::pair{rt::Vec2{m, s - m}, rt::Vec2{in, s - in}},
          std::pair{rt::Vec2{s - m, s - m}, rt::Vec2{s - in, s - in}}})
        p.FillCapsule(a, b, s * 0.012f, rt::Solid({0.9f, 0.8f, 1, 0.6f}));
    p.StrokeRoundedRect(in, in, s - 2 * in, s - 2 * in, s * 0.05f, s * 0.02f,
                        rt::Solid({0.9f, 0.8f, 1, 0.6f}));
    // A swirl in the middle: the way through.
    for (int i = 0; i < 28; ++i) {
        // The swirl winds outwards through 1.3 turns while its dots shrink. The last dot reaches
        // 0.2 + 0.015 = 0.215 of the size from the centre, inside the inner square, whose sides
        // are 0.24 away.
        float t = static_cast<float>(i) / 27.0f;
        float angle = t * 2.6f * kPi;
        float r = s * (0.03f + 0.17f * t);
        rt::Vec2 c{s / 2 + std::cos(angle) * r, s / 2 + std::sin(angle) * r};
        p.FillCircle(c.x, c.y, s * (0.035f - 0.02f * t),
                     rt::Solid({0.75f + 0.25f * t, 1, 1, 0.95f - 0.4f * t}));
    }
    p.FillCircle(s / 2, s / 2, s * 0.05f, rt::Solid({1, 1, 1, 1}));
    return img;
}

rt::PixelImage DrawMirrorPane(int W, int H) {
    rt::PixelImage img(W, H);
    rt::ShapePainter p(img);
    // The frame's thickness comes from the width alone, so it is the same on all four sides
    // however tall the pane is.
    const float w = static_cast<float>(W), h = static_cast<float>(H), f = w * 0.12f;
    // The frame: silver with a darker rim.
    p.FillRoundedRect(0, 0, w, h, w * 0.3f,
                      rt::VerticalGradient(0, {0.9f, 0.94f, 1, 1}, h, {0.5f, 0.58f, 0.7f, 1}));
    p.StrokeRoundedRect(0, 0, w, h, w * 0.3f, w * 0.03f, rt::Solid({0.25f, 0.3f, 0.42f, 1}));
    // The glass: pale and see-through, so the reflections read over it.
    p.FillRoundedRect(f, f, w - 2 * f, h - 2 * f, w * 0.2f,
                      rt::VerticalGradient(f, {0.75f, 0.92f, 1, 0.42f}, h - f, {0.45f, 0.7f, 0.95f, 0.3f}));
    // Diagonal glints.
    for (float y0 : {0.12f, 0.2f, 0.55f}) {
        // Slant and thickness follow the width, so a taller pane keeps the same angle. A glint's
        // lowest corner is 0.6 w below y; for the one at 0.55 h to stay on the glass, which ends
        // 0.12 w above the foot, the height must be at least 1.6 w.
        const float y = h * y0, d = w * 0.5f;
        p.FillPolygon({{f, y + d}, {f, y + d + w * 0.1f}, {w - f, y + w * 0.1f}, {w - f, y}},
                      rt::Solid({1, 1, 1, 0.35f}));
    }
    // A small gem on top and at the foot of the frame.
    p.FillCircle(w / 2, f * 0.5f, f * 0.35f, rt::Solid({0.55f, 0.95f, 1, 1}));
    p.FillCircle(w / 2, h - f * 0.5f, f * 0.35f, rt::Solid({0.55f, 0.95f, 1, 1}));
    return img;
}

rt::PixelImage DrawCurrentStreak(int W, int H) {
    rt::PixelImage img(W, H);
    rt::ShapePainter p(img);
    // The streak's ends are set in by half the height so that its round caps stay inside the
    // picture, which needs a width greater than the height.
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    // Brighter at the head (right), fading to the tail (left).
    p.FillCapsule({h / 2, h / 2}, {w - h / 2, h / 2}, h * 0.35f, [w](float x, float) {
        // Squaring t keeps the tail faint for longer: alpha is 0.05 + 0.6 * 0.25 = 0.2 halfway
        // along and nears 0.65 at the head.
        float t = x / w;
        return rt::Color{0.8f, 0.95f, 1, 0.05f + 0.6f * t * t};
    });
    p.FillCircle(w - h * 0.6f, h / 2, h * 0.3f, rt::Solid({1, 1, 1, 0.7f}));
    return img;
}

rt::PixelImage DrawTeleportRing(int size) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(size), c = s / 2;
    p.FillCircle(c, c, s * 0.48f,
                 rt::RadialGradient(c, c, s * 0.48f, {0.8f, 0.6f, 1, 0.0f}, {0.7f, 0.45f, 1, 0.35f}));
    p.StrokeEllipse(c, c, s * 0.4f, s * 0.4f, 0, s * 0.05f, rt::Solid({0.95f, 0.9f, 1, 0.95f}));
    p.StrokeEllipse(c, c, s * 0.28f, s * 0.28f, 0, s * 0.025f, rt::Solid({0.7f, 1, 1, 0.8f}));
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4 + 0.3f;
        p.FillCircle(c + std::cos(a) * s * 0.44f, c + std::sin(a) * s * 0.44f, s * 0.03f,
                     rt::Solid({1, 1, 1, 1}));
    }
    return img;
}

rt::PixelImage DrawHitSpark(int size) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(size), c = s / 2;
    p.FillCircle(c, c, s * 0.45f,
                 rt::RadialGradient(c, c, s * 0.45f, {1, 0.85f, 0.4f, 0.7f}, {1, 0.4f, 0.2f, 0}));
    std::vector<rt::Vec2> star;
    // Sixteen corners alternate between 0.46 and 0.16 of the size, giving eight points 45 degrees
    // apart. The count must stay even, or two outer corners would meet where the outline closes.
    for (int i = 0; i < 16; ++i) {
        float a = static_cast<float>(i) * kPi / 8;
        float r = (i % 2 ? 0.16f : 0.46f) * s;
        star.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
    }
    p.FillPolygon(star, rt::RadialGradient(c, c, s * 0.46f, {1, 1, 0.9f, 1}, {1, 0.55f, 0.2f, 0.9f}));
    p.FillCircle(c, c, s * 0.1f, rt::Solid({1, 1, 1, 1}));
    return img;
}

} // namespace game::art
