/*
 * Paints the sea backgrounds and the small interface pictures by laying simple shapes over each
 * other, back to front, so the order of the calls decides what covers what. PaintSea draws into a
 * painter it is given, with colours from one of the palettes; the Draw functions each make their
 * own picture and return it. Sizes mostly follow from the picture's width or height, while a few
 * borders are fixed in pixels. No function keeps state between calls, which lets pictures be
 * painted on several threads at once.
 */
#include "Content/Art/SceneArt.h"

#include "Runtime/Render/ShapePainter.h"

#include <cmath>
#include <random>

namespace game::art {

// The plain defaults of SeaPalette. In each palette the deep colour does more than end the water's
// gradient: PaintSea also mixes it into the far rocks, the lower sand and the weed.
SeaPalette ReefPalette() { return {}; }

// The rock colour is not set here, so it stays the same as the reef's.
SeaPalette KelpPalette() {
    SeaPalette p;
    p.surface = {0.2f, 0.6f, 0.62f};
    p.deep = {0.02f, 0.18f, 0.24f};
    p.sand = {0.7f, 0.66f, 0.5f};
    p.weed = {0.25f, 0.55f, 0.2f};
    return p;
}

SeaPalette TrenchPalette() {
    SeaPalette p;
    p.surface = {0.2f, 0.32f, 0.62f};
    p.deep = {0.03f, 0.03f, 0.14f};
    p.sand = {0.42f, 0.4f, 0.5f};
    p.weed = {0.35f, 0.25f, 0.55f};
    p.rock = {0.2f, 0.2f, 0.3f};
    return p;
}

SeaPalette BellyPalette() {
    SeaPalette p;
    p.surface = {0.75f, 0.35f, 0.4f};
    p.deep = {0.35f, 0.06f, 0.12f};
    p.sand = {0.6f, 0.25f, 0.3f};
    p.weed = {0.85f, 0.5f, 0.55f};
    p.rock = {0.5f, 0.15f, 0.22f};
    return p;
}

SeaPalette LagoonPalette() {
    SeaPalette p;
    p.surface = {0.32f, 0.8f, 0.86f};
    p.deep = {0.04f, 0.24f, 0.44f};
    p.sand = {0.95f, 0.84f, 0.6f};
    p.weed = {0.95f, 0.45f, 0.52f};
    p.rock = {0.4f, 0.32f, 0.48f};
    return p;
}

// GameArt calls this once for each band of rows, with the full W and H each time, and the bands
// must join without seams. So every call has to draw the same random numbers in the same order:
// the generator is seeded here, and no step may depend on which rows the painter holds.
void PaintSea(rt::ShapePainter& p, int W, int H, const SeaPalette& pal, std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    const float w = static_cast<float>(W), h = static_cast<float>(H);

    p.Fill(rt::VerticalGradient(0, pal.surface, h, pal.deep));
    // Light shafts from the surface.
    for (int i = 0; i < W / 90 + 2; ++i) {
        // Separate declarators are evaluated from left to right, which fixes the order of the
        // random draws. As arguments of a single call their order would be up to the compiler.
        float x = uni(0, w), width = uni(w * 0.015f, w * 0.05f), lean = uni(-0.25f, 0.25f) * h;
        // Each shaft is 2.5 times as wide at its foot as at the surface, and fades to clear
        // exactly there, so it has no visible lower edge.
        p.FillPolygon({{x, 0}, {x + width, 0}, {x + width * 2.5f + lean, h * 0.85f}, {x + lean, h * 0.85f}},
                      rt::VerticalGradient(0, {1, 1, 1, 0.13f}, h * 0.85f, {1, 1, 1, 0}));
    }
    // Far rocks, hazy.
    for (int i = 0; i < W / 60 + 3; ++i) {
        float x = uni(0, w), r = uni(h * 0.08f, h * 0.2f);
        rt::Color c = rt::Color::Lerp(pal.rock, pal.deep, 0.55f);
        // Centred on the sand line, so the sand painted next hides roughly the lower half.
        p.FillEllipse(x, h * 0.86f, r * 1.6f, r, 0, rt::Solid(c));
    }
    // Sand with a wavy top edge.
    const float sandTop = h * 0.86f;
    float phase = uni(0, 6.28f);
    auto sandEdge = [&](float x) { return sandTop + std::sin(x / w * 18 + phase) * h * 0.015f; };
    // The edge's steepest slope bounds how fast the height above it can change.
    const float sandSlope = std::sqrt(1 + (18 / w * h * 0.015f) * (18 / w * h * 0.015f));
    // The area starts 0.05 h above the mean sand line while the waves rise 0.015 h; a wave taller
    // than that margin would be cut flat.
    p.FillShape(
        0, sandTop - h * 0.05f, w, h, [&](float x, float y) { return y > sandEdge(x); },
        rt::VerticalGradient(sandTop, pal.sand, h, rt::Color::Lerp(pal.sand, pal.deep, 0.45f)), false,
        [&](float x, float y) { return std::fabs(y - sandEdge(x)) / sandSlope; });
    // Seaweed: swaying chains of capsules.
    for (int i = 0; i < W / 45 + 4; ++i) {
        float x = uni(0, w), height = uni(h * 0.12f, h * 0.38f), sway = uni(2, 5),
              thick = uni(h * 0.008f, h * 0.016f);
        rt::Color c = rt::Color::Lerp(pal.weed, pal.deep, uni(0, 0.35f));
        // The root lies 0.02 h below the mean sand line, deeper than the 0.015 h troughs, so no
        // weed floats above the sand.
        rt::Vec2 prev{x, sandTop + h * 0.02f};
        for (int s = 1; s <= 10; ++s) {
            float t = s / 10.0f;
            // The sway is measured from the root's x and not from the previous joint, so it stays
            // within 0.03 h however long the weed is. Each joint rises by a tenth of the height.
            rt::Vec2 next{x + std::sin(t * sway + phase) * h * 0.03f, prev.y - height / 10};
            // The factor falls from 1.14 at the first segment to 0.6 at the tip.
            p.FillCapsule(prev, next, thick * (1.2f - t * 0.6f), rt::Solid(c));
            prev = next;
        }
    }
    // Near rocks.
    for (int i = 0; i < W / 140 + 2; ++i) {
        float x = uni(0, w), r = uni(h * 0.03f, h * 0.07f);
        p.FillEllipse(x, sandTop + h * 0.03f, r * 1.5f, r, uni(-10, 10),
                      rt::VerticalGradient(sandTop - r, rt::Color::Lerp(pal.rock, {1, 1, 1}, 0.15f),
                                           sandTop + r, pal.rock));
    }
    // Bubbles.
    for (int i = 0; i < W / 25 + 5; ++i) {
        // The + 2 keeps the upper limit of r above the lower limit of 1.5 at any height, as the
        // distribution needs.
        float x = uni(0, w), y = uni(h * 0.05f, h * 0.8f), r = uni(1.5f, h * 0.012f + 2);
        // The line is a quarter of the radius but at least 1 px: a radius of 1.5 would otherwise
        // give 0.375 px.
        p.StrokeEllipse(x, y, r, r, 0, std::max(1.0f, r * 0.25f), rt::Solid({1, 1, 1, 0.35f}));
        p.FillCircle(x - r * 0.35f, y - r * 0.35f, r * 0.25f, rt::Solid({1, 1, 1, 0.5f}));
    }
}

rt::PixelImage DrawHeart(int size, bool hollow) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(size);
    // The classic implicit heart, y up, shrunk about the centre by k.
    auto heart = [s](float k) {
        return [s, k](float x, float y) {
            // Dividing by k shrinks the shape about u = 0, v = -0.1, the point that stays put for
            // every k. That is half way across and about 0.594 s down: y = 38 in a 64 px picture.
            float u = (x / s - 0.5f) * 2.7f / k, v = ((0.56f - y / s) * 2.9f + 0.1f) / k - 0.1f;
            float q = u * u + v * v - 1;
            return q * q * q - u * u * v * v * v <= 0;
        };
    };
    // The full-size dark heart stays visible as an outline round the smaller one painted over it.
    p.FillShape(0, 0, s, s, heart(1.0f), rt::Solid({0.3f, 0.02f, 0.08f}));
    if (hollow) {
        p.FillShape(0, 0, s, s, heart(0.8f), rt::Solid({0.25f, 0.27f, 0.35f, 0.9f}));
        return img;
    }
    p.FillShape(0, 0, s, s, heart(0.86f),
                rt::VerticalGradient(s * 0.1f, {1, 0.4f, 0.45f}, s * 0.9f, {0.8f, 0.05f, 0.15f}));
    p.FillEllipseClipped(s * 0.34f, s * 0.32f, s * 0.1f, s * 0.065f, -35, rt::Solid({1, 1, 1, 0.75f}));
    return img;
}

rt::PixelImage DrawBullet(int size) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    float c = size / 2.0f;
    // The glow reaches zero alpha at the picture's edge, so no hard circle shows.
    p.FillCircle(c, c, c, rt::RadialGradient(c, c, c, {1, 0.95f, 0.5f, 0.8f}, {1, 0.6f, 0.1f, 0}));
    p.FillCircle(c, c, c * 0.45f,
                 rt::RadialGradient(c - c * 0.1f, c - c * 0.1f, c * 0.45f, {1, 1, 1}, {1, 0.85f, 0.3f}));
    return img;
}

rt::PixelImage DrawPanel(int W, int H, rt::Color fill, rt::Color border, float radius) {
    rt::PixelImage img(W, H);
    rt::ShapePainter p(img);
    float w = static_cast<float>(W), h = static_cast<float>(H);
    p.FillRoundedRect(0, 0, w, h, radius, rt::Solid(border));
    // The radius shrinks with the 3 px inset to keep the border even round the corners, so radius
    // must be at least 3. The lighter top colour takes the fill's own alpha, so the gradient
    // changes the shade but not how see-through the panel is.
    p.FillRoundedRect(3, 3, w - 6, h - 6, radius - 3,
                      rt::VerticalGradient(0, rt::Color::Lerp(fill, {1, 1, 1, fill.a}, 0.12f), h, fill));
    return img;
}

rt::PixelImage DrawButton(int W, int H, rt::Color fill) {
    rt::PixelImage img(W, H);
    rt::ShapePainter p(img);
    float w = static_cast<float>(W), h = static_cast<float>(H), r = h * 0.45f;
    rt::Color dark{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, 1};
    p.FillRoundedRect(0, 2, w, h - 2, r, rt::Solid(dark));
    // The face ends 5 px above the bottom and 2 px inside each side, so the dark shape below shows
    // as a thick lower lip.
    p.FillRoundedRect(2, 0, w - 4, h - 5, r - 2,
                      rt::VerticalGradient(0, rt::Color::Lerp(fill, {1, 1, 1}, 0.35f), h, fill));
    p.FillRoundedRect(h * 0.25f, 3, w - h * 0.5f, h * 0.3f, h * 0.15f, rt::Solid({1, 1, 1, 0.25f}));
    return img;
}

rt::PixelImage DrawDisc(int size, rt::Color fill, rt::Color rim) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    float c = size / 2.0f;
    p.FillCircle(c, c, c, rt::Solid(rim));
    // The rim is 8% of the radius but at least 2 px: 7.68 px for a 192 px disc, and the minimum
    // applies below 50 px.
    p.FillCircle(
        c, c, c - std::max(2.0f, c * 0.08f),
        rt::RadialGradient(c * 0.8f, c * 0.7f, c, rt::Color::Lerp(fill, {1, 1, 1, fill.a}, 0.3f), fill));
    return img;
}

rt::PixelImage DrawBubble(int size) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    float c = size / 2.0f;
    p.FillCircle(c, c, c, rt::RadialGradient(c, c, c, {1, 1, 1, 0.05f}, {1, 1, 1, 0.35f}));
    p.FillCircle(c * 0.65f, c * 0.65f, c * 0.22f, rt::Solid({1, 1, 1, 0.75f}));
    return img;
}

rt::PixelImage DrawPlayerMarker(int width, int height) {
    rt::PixelImage img(width, height);
    rt::ShapePainter p(img);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float r = h * 0.16f;
    // Two strokes from the upper corners meet at the bottom centre, a chevron pointing down.
    const rt::Vec2 tip{w / 2, h - r * 1.2f}, left{r * 1.2f, r * 1.2f}, right{w - r * 1.2f, r * 1.2f};
    // A warm rim under a pale stroke, both half see-through, so it reads on any water.
    p.FillCapsule(left, tip, r * 1.45f, rt::Solid({1, 0.55f, 0.2f, 0.45f}));
    p.FillCapsule(right, tip, r * 1.45f, rt::Solid({1, 0.55f, 0.2f, 0.45f}));
    // Both rims are painted before either stroke; otherwise the second rim would cover part of the
    // first stroke at the tip.
    p.FillCapsule(left, tip, r, rt::Solid({1, 0.97f, 0.88f, 0.85f}));
    p.FillCapsule(right, tip, r, rt::Solid({1, 0.97f, 0.88f, 0.85f}));
    return img;
}

rt::PixelImage DrawStarBadge(int size) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    float c = size / 2.0f;
    p.FillCircle(c, c, c, rt::RadialGradient(c, c, c, {1, 0.9f, 0.4f, 0.55f}, {1, 0.6f, 0.1f, 0}));
    std::vector<rt::Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards, and steps by 36 degrees,
        // with outer and inner points taking turns.
        float a = -rt::kPi / 2 + i * rt::kPi / 5;
        float r = (i % 2 == 0) ? c * 0.78f : c * 0.36f;
        star.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
    }
    p.FillPolygon(star, rt::Solid({0.55f, 0.25f, 0.02f, 1}));
    // Shrinks the points in place, so the dark outline has to be painted before this.
    for (auto& pt : star)
        pt = {c + (pt.x - c) * 0.86f, c + (pt.y - c) * 0.86f};
    p.FillPolygon(star, rt::VerticalGradient(c * 0.2f, {1, 0.97f, 0.6f}, c * 1.7f, {1, 0.65f, 0.1f}));
    p.FillEllipseClipped(c * 0.8f, c * 0.7f, c * 0.18f, c * 0.1f, -30, rt::Solid({1, 1, 1, 0.6f}));
    return img;
}

rt::PixelImage DrawStar(int size, bool earned) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    const float c = size / 2.0f;
    std::vector<rt::Vec2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = -rt::kPi / 2 + i * rt::kPi / 5;
        const float r = (i % 2 == 0) ? c * 0.96f : c * 0.44f;
        // The centre sits a little low because a star reaches less far down than up: the top tip
        // is at 0.08 c and the lowest points are at about 1.82 c, which evens out the margins.
        star.push_back({c + std::cos(a) * r, c * 1.04f + std::sin(a) * r});
    }
    // Works on a copy and shrinks about the same lowered centre, so the dark edge stays even all
    // round.
    const auto scaled = [&](float k) {
        std::vector<rt::Vec2> inner = star;
        for (auto& pt : inner)
            pt = {c + (pt.x - c) * k, c * 1.04f + (pt.y - c * 1.04f) * k};
        return inner;
    };
    p.FillPolygon(star, rt::Solid({0.08f, 0.06f, 0.12f, 0.95f}));
    if (earned) {
        p.FillPolygon(scaled(0.8f),
                      rt::VerticalGradient(c * 0.2f, {1, 0.97f, 0.6f}, c * 1.7f, {1, 0.62f, 0.08f}));
        p.FillEllipseClipped(c * 0.78f, c * 0.68f, c * 0.2f, c * 0.11f, -30, rt::Solid({1, 1, 1, 0.55f}));
    } else {
        p.FillPolygon(scaled(0.72f), rt::Solid({0.55f, 0.65f, 0.8f, 0.35f}));
    }
    return img;
}

rt::PixelImage DrawLock(int size) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(size);
    const rt::Color outline{0.12f, 0.08f, 0.04f, 1};
    // The shackle: a ring whose lower half the body hides.
    p.StrokeEllipse(s * 0.5f, s * 0.4f, s * 0.22f, s * 0.25f, 0, s * 0.14f, rt::Solid(outline));
    p.StrokeEllipse(s * 0.5f, s * 0.4f, s * 0.22f, s * 0.25f, 0, s * 0.08f,
                    rt::VerticalGradient(s * 0.12f, {0.95f, 0.96f, 1}, s * 0.5f, {0.55f, 0.6f, 0.68f}));
    // The body, gold, with a shine and a keyhole.
    p.FillRoundedRect(s * 0.14f, s * 0.42f, s * 0.72f, s * 0.52f, s * 0.1f, rt::Solid(outline));
    // Inset by 0.03 s on every side, which leaves the outline colour as the border.
    p.FillRoundedRect(s * 0.17f, s * 0.45f, s * 0.66f, s * 0.46f, s * 0.08f,
                      rt::VerticalGradient(s * 0.45f, {1, 0.9f, 0.45f}, s * 0.91f, {0.85f, 0.5f, 0.08f}));
    p.FillRoundedRect(s * 0.22f, s * 0.48f, s * 0.56f, s * 0.08f, s * 0.04f, rt::Solid({1, 1, 1, 0.35f}));
    p.FillCircle(s * 0.5f, s * 0.64f, s * 0.07f, rt::Solid(outline));
    // The slot starts at 0.66 s, inside the circle that reaches down to 0.71 s, so the keyhole has
    // no gap.
    p.FillPolygon(
        {{s * 0.46f, s * 0.66f}, {s * 0.54f, s * 0.66f}, {s * 0.56f, s * 0.82f}, {s * 0.44f, s * 0.82f}},
        rt::Solid(outline));
    return img;
}

rt::PixelImage DrawPauseIcon(int size) {
    rt::PixelImage img = DrawDisc(size, {0.1f, 0.25f, 0.45f, 0.7f}, {1, 1, 1, 0.75f});
    rt::ShapePainter p(img);
    const float s = static_cast<float>(size);
    const rt::Color outline{0.02f, 0.06f, 0.15f, 0.9f};
    // The bars span 0.33 to 0.43 and 0.57 to 0.67 of the width, even about the middle; each
    // outline is 0.02 s larger on every side.
    for (float x : {0.33f, 0.57f}) {
        p.FillRoundedRect(s * (x - 0.02f), s * 0.28f, s * 0.14f, s * 0.44f, s * 0.05f, rt::Solid(outline));
        p.FillRoundedRect(s * x, s * 0.3f, s * 0.1f, s * 0.4f, s * 0.04f,
                          rt::VerticalGradient(s * 0.3f, {1, 1, 1}, s * 0.7f, {0.75f, 0.88f, 1}));
    }
    return img;
}

} // namespace game::art
