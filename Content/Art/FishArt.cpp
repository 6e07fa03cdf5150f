/*
 * Paints a fish from the side, facing left, as described by a FishLook, and supplies the looks
 * themselves. A look function sets colours, proportions and features; DrawFish turns them into
 * layers from back to front: glow, tail and fins, outline and body, markings, then side fin, eye
 * and mouth. The parts are placed by the body's half axes rx and ry, so they follow its
 * proportions. Fields that a look function leaves alone keep what FishLook starts with.
 */
#include "Content/Art/FishArt.h"

#include "Runtime/Render/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace game::art {

namespace {

// Here k is the share of the colour kept, so a smaller k is darker, while in Lighter it is the way
// gone towards white. A channel of 0.4 becomes 0.3 with Darker at 0.75 and 0.52 with Lighter at
// 0.2.
rt::Color Darker(rt::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
rt::Color Lighter(rt::Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

} // namespace

rt::PixelImage DrawFish(const FishLook& look, int W, int H) {
    rt::PixelImage img(W, H);
    rt::ShapePainter p(img);
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    const float cx = w * 0.44f, cy = h * 0.52f;
    // With AngelLook's bodyHeight of 0.66 the back fin, at 1.5 ry, ends at 0.52 - 0.495 = 0.025 of
    // the height, so a much taller body would lose its fin at the picture's top.
    const float rx = w * look.bodyLength * 0.5f, ry = h * look.bodyHeight * 0.5f;

    if (look.glow)
        p.FillEllipse(cx + rx * 0.1f, cy, rx * 1.25f, ry * 1.6f, 0,
                      rt::RadialGradient(cx, cy, rx * 1.25f, look.glowColor, look.glowColor.WithAlpha(0)));

    // Tail, behind the body.
    const float tx = cx + rx * 0.78f;
    // The tail is cut short where the picture ends, 2 pixels before the edge. At width 200 a
    // bodyLength of 0.78 puts tx at 148.8, so the tail gets 49.2 pixels and not its full 58.5.
    const float tail = std::min(w - 2 - tx, rx * 0.75f);
    const float spread = ry * 1.05f;
    rt::Paint finPaint =
        rt::VerticalGradient(cy - spread, Lighter(look.fin, 0.2f), cy + spread, Darker(look.fin, 0.75f));
    // All three shapes start left of tx, which is itself inside the body, so the body painted
    // later hides the join.
    switch (look.tail) {
    case TailShape::Fork:
        p.FillPolygon(
            {{tx - 4, cy}, {tx + tail, cy - spread}, {tx + tail * 0.72f, cy}, {tx + tail, cy + spread}},
            finPaint);
        break;
    case TailShape::Round:
        p.FillEllipse(tx + tail * 0.45f, cy, tail * 0.55f, spread * 0.85f, 0, finPaint);
        break;
    case TailShape::Fan:
        p.FillPolygon({{tx - 4, cy - ry * 0.15f},
                       {tx + tail, cy - spread},
                       {tx + tail * 0.9f, cy},
                       {tx + tail, cy + spread},
                       {tx - 4, cy + ry * 0.15f}},
                      finPaint);
        break;
    }

    // Dorsal and belly fins.
    if (look.crown) {
        std::vector<rt::Vec2> crown = {{cx - rx * 0.5f, cy - ry * 0.8f}};
        // Five spikes, each a peak and a notch, with every second peak raised from 1.55 to 1.67
        // ry. At the player's bodyHeight of 0.56 the highest stands 0.47 of the height above the
        // centre at 0.52, so it still fits.
        for (int i = 0; i < 5; ++i) {
            float x = cx - rx * 0.4f + i * rx * 0.2f;
            crown.push_back({x, cy - ry * (1.55f + 0.12f * (i % 2))});
            crown.push_back({x + rx * 0.1f, cy - ry * 0.95f});
        }
        crown.push_back({cx + rx * 0.55f, cy - ry * 0.75f});
        p.FillPolygon(crown, finPaint);
    } else {
        p.FillPolygon({{cx - rx * 0.35f, cy - ry * 0.85f},
                       {cx + rx * 0.05f, cy - ry * 1.5f},
                       {cx + rx * 0.55f, cy - ry * 0.75f}},
                      finPaint);
    }
    p.FillPolygon({{cx + rx * 0.05f, cy + ry * 0.85f},
                   {cx + rx * 0.3f, cy + ry * 1.35f},
                   {cx + rx * 0.5f, cy + ry * 0.7f}},
                  finPaint);

    // Outline, then the body with its shading.
    p.FillEllipse(cx, cy, rx + 2.2f, ry + 2.2f, 0, rt::Solid(look.outline));
    // Covers the larger outline ellipse except for a rim of 2.2 pixels. That width is fixed, so
    // the outline looks heavier in a small picture.
    p.FillEllipse(cx, cy, rx, ry, 0,
                  rt::VerticalGradient(cy - ry, Lighter(look.body, 0.15f), cy + ry, Darker(look.body, 0.8f)));
    p.FillEllipseClipped(cx - rx * 0.05f, cy + ry * 0.62f, rx * 0.92f, ry * 0.55f, 0,
                         rt::VerticalGradient(cy, look.belly.WithAlpha(0.0f), cy + ry, look.belly));

    for (int i = 0; i < look.stripes; ++i) {
        float sx = cx - rx * 0.35f + i * (rx * 0.95f / std::max(1, look.stripes - 1 + 1));
        // The wider ellipse underneath leaves a dark edge on both sides of the stripe. Both are
        // taller than the body, which is why they use the clipped fill.
        p.FillEllipseClipped(sx, cy, rx * 0.08f, ry * 1.1f, 0, rt::Solid(look.outline));
        p.FillEllipseClipped(sx, cy, rx * 0.055f, ry * 1.1f, 0, rt::Solid(look.stripe));
    }
    for (int i = 0; i < look.spots; ++i) {
        // Integer division sets three spots to a row and shifts each new row back by 0.17 rx. Five
        // spots lie at -0.25, 0.1 and 0.45 rx, then at -0.08 and 0.27 rx in the row below.
        float sx = cx - rx * 0.25f + (i % 3) * rx * 0.35f + (i / 3) * rx * 0.17f;
        float sy = cy - ry * 0.35f + (i / 3) * ry * 0.45f;
        p.FillEllipseClipped(sx, sy, ry * 0.14f, ry * 0.12f, 0, rt::Solid(look.stripe));
    }
    // A soft sheen along the back.
    p.FillEllipseClipped(cx - rx * 0.1f, cy - ry * 0.55f, rx * 0.55f, ry * 0.18f, -4,
                         rt::Solid({1, 1, 1, 0.22f}));

    // Side fin.
    p.FillEllipse(cx - rx * 0.05f, cy + ry * 0.2f, rx * 0.2f, ry * 0.13f, 25,
                  rt::Solid(Darker(look.fin, 0.9f)));

    // Eye and mouth, at the head (left).
    float ex = cx - rx * 0.6f, ey = cy - ry * 0.2f, er = ry * 0.27f * look.eyeScale;
    p.FillCircle(ex, ey, er + 1.5f, rt::Solid(look.outline));
    p.FillCircle(ex, ey, er, rt::Solid({1, 1, 1}));
    // Shifted towards the head, so that the fish looks ahead; 0.2 + 0.55 of the eye's radius keeps
    // the pupil within the white.
    p.FillCircle(ex - er * 0.2f, ey + er * 0.05f, er * 0.55f, rt::Solid({0.05f, 0.05f, 0.1f}));
    p.FillCircle(ex - er * 0.4f, ey - er * 0.25f, er * 0.2f, rt::Solid({1, 1, 1}));
    if (look.angryBrow)
        p.FillPolygon({{ex - er * 1.3f, ey - er * 1.5f},
                       {ex + er * 1.3f, ey - er * 0.9f},
                       {ex + er * 1.2f, ey - er * 1.5f},
                       {ex - er * 1.2f, ey - er * 2.0f}},
                      rt::Solid(look.outline));
    float mx = cx - rx * 0.92f, my = cy + ry * 0.22f;
    if (look.teeth) {
        p.FillPolygon({{mx - 2, my - ry * 0.12f}, {cx - rx * 0.45f, my}, {mx, my + ry * 0.2f}},
                      rt::Solid({0.25f, 0.02f, 0.05f}));
        for (int i = 0; i < 4; ++i) {
            float x = mx + 2 + i * rx * 0.1f;
            p.FillPolygon(
                {{x, my - ry * 0.03f}, {x + rx * 0.06f, my - ry * 0.03f}, {x + rx * 0.03f, my + ry * 0.1f}},
                rt::Solid({1, 1, 1}));
        }
    } else {
        // The lower limit keeps the mouth visible on small fish: an ry of 20 would otherwise give
        // a radius of only 0.9 pixels.
        p.FillCapsule({mx + 1, my}, {mx + rx * 0.14f, my + ry * 0.06f}, std::max(1.0f, ry * 0.045f),
                      rt::Solid(look.outline));
    }
    return img;
}

FishLook MinnowLook() {
    FishLook l;
    l.body = {0.55f, 0.85f, 0.35f};
    l.belly = {0.95f, 1, 0.8f};
    l.fin = {0.75f, 0.95f, 0.45f};
    l.bodyHeight = 0.42f;
    l.tail = TailShape::Fork;
    l.eyeScale = 1.25f;
    return l;
}

FishLook TangLook() {
    FishLook l;
    l.body = {0.18f, 0.45f, 0.95f};
    l.belly = {0.6f, 0.8f, 1};
    l.fin = {1, 0.85f, 0.15f};
    l.bodyHeight = 0.6f;
    l.bodyLength = 0.66f;
    l.tail = TailShape::Fan;
    return l;
}

FishLook AngelLook() {
    FishLook l;
    l.body = {0.85f, 0.4f, 0.85f};
    l.belly = {1, 0.8f, 0.95f};
    l.fin = {0.6f, 0.3f, 0.9f};
    l.stripe = {1, 0.95f, 0.6f};
    l.stripes = 3;
    l.bodyHeight = 0.66f;
    l.bodyLength = 0.6f;
    l.tail = TailShape::Round;
    return l;
}

FishLook SnapperLook() {
    FishLook l;
    l.body = {0.9f, 0.22f, 0.2f};
    l.belly = {1, 0.75f, 0.6f};
    l.fin = {0.95f, 0.45f, 0.25f};
    // DrawFish paints the spots in the stripe colour, so this is what colours the five below.
    l.stripe = {1, 0.9f, 0.8f};
    l.spots = 5;
    l.bodyHeight = 0.52f;
    l.tail = TailShape::Fork;
    l.eyeScale = 0.9f;
    l.angryBrow = true;
    return l;
}

// GreatSharkLook and BullyLook start from this look, so a change here carries over to them unless
// they set the same field again.
FishLook SharkLook() {
    FishLook l;
    l.body = {0.38f, 0.45f, 0.55f};
    l.belly = {0.9f, 0.92f, 0.95f};
    l.fin = {0.3f, 0.36f, 0.45f};
    l.bodyHeight = 0.42f;
    l.bodyLength = 0.78f;
    l.tail = TailShape::Fork;
    l.eyeScale = 0.75f;
    l.teeth = true;
    l.angryBrow = true;
    return l;
}

FishLook GreatSharkLook() {
    FishLook l = SharkLook();
    l.body = {0.16f, 0.2f, 0.3f};
    l.fin = {0.55f, 0.12f, 0.12f};
    l.belly = {0.7f, 0.72f, 0.78f};
    l.bodyHeight = 0.46f;
    return l;
}

// Stages add up: 2 and above pass both tests, so they keep the crown and third stripe of stage 1.
// Zero or less gives the plain look, and stages above 2 look like 2.
FishLook PlayerLook(int stage) {
    FishLook l;
    l.body = {1, 0.55f, 0.1f};
    l.belly = {1, 0.85f, 0.5f};
    l.fin = {1, 0.45f, 0.05f};
    l.stripe = {1, 1, 1};
    l.stripes = 2;
    l.bodyHeight = 0.56f;
    l.bodyLength = 0.68f;
    l.tail = TailShape::Round;
    l.eyeScale = 1.2f;
    if (stage >= 1) {
        l.stripes = 3;
        l.crown = true;
        l.fin = {1, 0.3f, 0.1f};
    }
    // Has to come after the stage 1 block, whose fin colour it replaces.
    if (stage >= 2) {
        l.body = {1, 0.75f, 0.15f};
        l.fin = {0.95f, 0.35f, 0.6f};
        l.glow = true;
    }
    return l;
}

FishLook BullyLook() {
    FishLook l = SharkLook();
    l.body = {0.45f, 0.2f, 0.5f};
    l.fin = {0.3f, 0.1f, 0.35f};
    l.belly = {0.85f, 0.7f, 0.9f};
    l.spots = 4;
    l.stripe = {0.95f, 0.85f, 0.2f};
    l.bodyHeight = 0.55f;
    return l;
}

FishLook BigFishLook() {
    FishLook l;
    l.body = {0.2f, 0.3f, 0.45f};
    l.belly = {0.75f, 0.85f, 0.9f};
    l.fin = {0.15f, 0.22f, 0.35f};
    l.bodyHeight = 0.62f;
    // The longest body set here puts the head at 0.04 w and the tail's root at 0.752 w, so the
    // picture's edge limits the tail, which would otherwise be 0.3 w long.
    l.bodyLength = 0.8f;
    l.tail = TailShape::Fan;
    l.eyeScale = 0.6f;
    l.teeth = true;
    return l;
}

} // namespace game::art
