/*
 * Paints the pictures of the level devices from plain shapes, with no image files. Each Draw
 * function makes an image of the asked size, puts a ShapePainter on it, lays the shapes on from
 * back to front and returns the image, so the order of the calls decides what covers what.
 * Measures are fractions of the width or height, and a picture scales with the size asked for.
 * Nothing is kept between calls, and the rock's irregular look comes from a hash, so equal sizes
 * give equal pictures.
 */
#include "Content/Art/DeviceArt.h"

#include "Runtime/Render/ShapePainter.h"

#include <cmath>
#include <cstdint>

namespace game::art {

namespace {

constexpr float kPi = 3.14159265f;

// A small deterministic hash, for the rock's lumps.
float Noise(std::uint32_t i) {
    i = (i ^ 61u) ^ (i >> 16);
    i *= 9u;
    i ^= i >> 4;
    i *= 0x27d4eb2du;
    i ^= i >> 15;
    // The low 16 bits over 65535 give a value from 0 to 1; the boulders' x subtracts 0.5 from it
    // to swing to either side.
    return static_cast<float>(i & 0xffffu) / 65535.0f;
}

} // namespace

rt::PixelImage DrawPortal(int size) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(size), c = s / 2;
    // The glow around it and the deep water inside it.
    p.FillCircle(c, c, s * 0.5f, rt::RadialGradient(c, c, s * 0.5f, {1, 1, 1, 0.55f}, {1, 1, 1, 0}));
    p.FillCircle(c, c, s * 0.36f,
                 rt::RadialGradient(c, c, s * 0.36f, {0.05f, 0.1f, 0.2f, 0.95f}, {0.3f, 0.5f, 0.6f, 0.9f}));
    // Three spiral arms of light, thick at the rim and thin at the eye.
    for (int arm = 0; arm < 3; ++arm) {
        const float base = static_cast<float>(arm) * 2 * kPi / 3;
        for (int i = 0; i < 40; ++i) {
            const float t = static_cast<float>(i) / 39.0f;
            const float angle = base + t * 1.7f * kPi;
            // Each arm winds inwards from 0.34 to 0.04 of the size while its dots shrink: at size
            // 200 the first sits 68 pixels out with radius 9, the last 8 pixels out with radius 3.
            const float r = s * (0.34f - 0.3f * t);
            p.FillCircle(c + std::cos(angle) * r, c + std::sin(angle) * r, s * (0.045f - 0.03f * t),
                         rt::Solid({0.85f + 0.15f * t, 1, 1, 0.9f - 0.3f * t}));
        }
    }
    // Painted after the arms to cover their inner ends, which reach 0.04 + 0.015 = 0.055 of the
    // size from the centre.
    p.FillCircle(c, c, s * 0.07f, rt::RadialGradient(c, c, s * 0.07f, {1, 1, 1, 1}, {0.8f, 1, 1, 0.6f}));
    // The rim: a bright ring with a darker edge and beads of light.
    p.StrokeEllipse(c, c, s * 0.37f, s * 0.37f, 0, s * 0.06f, rt::Solid({0.95f, 1, 1, 1}));
    p.StrokeEllipse(c, c, s * 0.405f, s * 0.405f, 0, s * 0.012f, rt::Solid({0.55f, 0.7f, 0.75f, 0.9f}));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6;
        p.FillCircle(c + std::cos(a) * s * 0.37f, c + std::sin(a) * s * 0.37f, s * 0.018f,
                     rt::Solid({1, 1, 1, 1}));
    }
    return img;
}

rt::PixelImage DrawTorpedoLauncher(int size) {
    rt::PixelImage img(size, size);
    rt::ShapePainter p(img);
    const float s = static_cast<float>(size), c = s / 2;
    // Five nozzles around the hub.
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / 5 + kPi / 2;
        // The barrels start inside the hub's radius of 0.28 and are painted before it, so the hub
        // hides their inner ends. The outer ends reach 0.42 + 0.07 = 0.49, just within the half
        // size of 0.5.
        const rt::Vec2 from{c + std::cos(a) * s * 0.2f, c + std::sin(a) * s * 0.2f};
        const rt::Vec2 to{c + std::cos(a) * s * 0.42f, c + std::sin(a) * s * 0.42f};
        p.FillCapsule(from, to, s * 0.07f, rt::Solid({0.55f, 0.58f, 0.62f, 1}));
        p.FillCapsule(from, to, s * 0.045f, rt::Solid({0.78f, 0.8f, 0.84f, 1}));
        p.FillCircle(to.x, to.y, s * 0.035f, rt::Solid({0.15f, 0.15f, 0.18f, 1}));
    }
    // The armoured hub with rivets.
    p.FillCircle(c, c, s * 0.28f,
                 rt::RadialGradient(c - s * 0.08f, c - s * 0.08f, s * 0.36f, {0.97f, 0.97f, 1, 1},
                                    {0.5f, 0.52f, 0.58f, 1}));
    p.StrokeEllipse(c, c, s * 0.28f, s * 0.28f, 0, s * 0.02f, rt::Solid({0.3f, 0.32f, 0.36f, 1}));
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * kPi / 5;
        p.FillCircle(c + std::cos(a) * s * 0.225f, c + std::sin(a) * s * 0.225f, s * 0.014f,
                     rt::Solid({0.35f, 0.36f, 0.4f, 1}));
    }
    // Hazard stripes and the warning lamp.
    p.StrokeEllipse(c, c, s * 0.16f, s * 0.16f, 0, s * 0.05f, rt::Solid({1, 0.85f, 0.25f, 1}));
    for (int i = 0; i < 8; ++i) {
        // Each stripe ends 0.25 radians further round than it starts, which slants it across the
        // yellow ring.
        const float a = static_cast<float>(i) * kPi / 4 + kPi / 8;
        p.FillCapsule({c + std::cos(a) * s * 0.135f, c + std::sin(a) * s * 0.135f},
                      {c + std::cos(a + 0.25f) * s * 0.185f, c + std::sin(a + 0.25f) * s * 0.185f},
                      s * 0.012f, rt::Solid({0.15f, 0.12f, 0.1f, 1}));
    }
    p.FillCircle(c, c, s * 0.1f,
                 rt::RadialGradient(c - s * 0.02f, c - s * 0.02f, s * 0.1f, {1, 0.8f, 0.75f, 1},
                                    {0.85f, 0.15f, 0.1f, 1}));
    p.FillCircle(c - s * 0.03f, c - s * 0.03f, s * 0.025f, rt::Solid({1, 1, 1, 0.9f}));
    return img;
}

rt::PixelImage DrawTorpedo(int W, int H) {
    rt::PixelImage img(W, H);
    rt::ShapePainter p(img);
    const float w = static_cast<float>(W), h = static_cast<float>(H), cy = h / 2;
    // A hot glow trailing behind.
    p.FillEllipse(w * 0.22f, cy, w * 0.22f, h * 0.32f, 0,
                  rt::RadialGradient(w * 0.3f, cy, w * 0.25f, {1, 0.85f, 0.4f, 0.85f}, {1, 0.35f, 0.1f, 0}));
    // Tail fins.
    p.FillPolygon({{w * 0.3f, cy}, {w * 0.2f, h * 0.08f}, {w * 0.3f, h * 0.08f}, {w * 0.42f, cy}},
                  rt::Solid({0.65f, 0.1f, 0.1f, 1}));
    p.FillPolygon({{w * 0.3f, cy}, {w * 0.2f, h * 0.92f}, {w * 0.3f, h * 0.92f}, {w * 0.42f, cy}},
                  rt::Solid({0.65f, 0.1f, 0.1f, 1}));
    // The body, dark steel with a red nose.
    p.FillCapsule({w * 0.32f, cy}, {w * 0.8f, cy}, h * 0.2f,
                  rt::VerticalGradient(cy - h * 0.2f, {0.75f, 0.78f, 0.82f, 1}, cy + h * 0.2f,
                                       {0.25f, 0.27f, 0.32f, 1}));
    // The nose has the body's half height, 0.2 h, so the two outlines meet. Its tip lies at 0.86 +
    // 0.12 = 0.98 of the width.
    p.FillEllipse(
        w * 0.86f, cy, w * 0.12f, h * 0.2f, 0,
        rt::VerticalGradient(cy - h * 0.2f, {1, 0.5f, 0.4f, 1}, cy + h * 0.2f, {0.7f, 0.08f, 0.05f, 1}));
    p.FillCapsule({w * 0.5f, cy - h * 0.2f}, {w * 0.5f, cy + h * 0.2f}, h * 0.03f,
                  rt::Solid({1, 0.85f, 0.25f, 1}));
    return img;
}

rt::PixelImage DrawRockWall(int W, int H) {
    rt::PixelImage img(W, H);
    rt::ShapePainter p(img);
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    // A column of stacked boulders, darker at the foot.
    const int rows = static_cast<int>(h / (w * 0.45f)) + 1;
    // The extra row keeps the spacing under 0.45 w: 100 by 400 gives 400 / 45 = 8, plus 1, so nine
    // rows about 44 pixels apart. Boulders are at least 0.56 w high, so the rows overlap. W must
    // be above zero, since the row count divides by it.
    for (int i = 0; i < rows; ++i) {
        const float y = (static_cast<float>(i) + 0.5f) * h / static_cast<float>(rows);
        for (int k = 0; k < 2; ++k) {
            const auto seed = static_cast<std::uint32_t>(i * 7 + k * 3 + 1);
            // The columns centre on 0.32 and 0.68 of the width and shift by at most 0.06 either
            // way, so boulders with half sizes of 0.28 or more still overlap in the middle.
            const float x = w * (0.32f + 0.36f * static_cast<float>(k)) + (Noise(seed) - 0.5f) * w * 0.12f;
            const float rx = w * (0.3f + 0.08f * Noise(seed + 11));
            const float ry = w * (0.28f + 0.08f * Noise(seed + 23));
            // The rock's light colour is divided by this, so a larger value is darker. With nine
            // rows the red falls from 0.32 / 0.57 = 0.56 at the top to 0.32 / 0.88 = 0.36 at the
            // foot.
            const float shade = 0.55f + 0.35f * y / h;
            p.FillEllipse(x, y, rx, ry, Noise(seed + 5) * 60,
                          rt::RadialGradient(x - rx * 0.3f, y - ry * 0.3f, rx * 1.3f,
                                             {0.32f / shade, 0.3f / shade, 0.36f / shade, 1},
                                             {0.1f, 0.09f, 0.14f, 1}));
        }
        // Coral crust and weed on the rock.
        const auto seed = static_cast<std::uint32_t>(i * 13 + 5);
        // Coral and weed are decided by separate hash values, so a row can carry both, one or
        // neither.
        if (Noise(seed) > 0.4f) {
            const float cx = w * (0.2f + 0.6f * Noise(seed + 1));
            p.FillCircle(cx, y - w * 0.1f, w * 0.07f, rt::Solid({0.95f, 0.45f, 0.55f, 0.9f}));
            p.FillCircle(cx + w * 0.08f, y - w * 0.05f, w * 0.05f, rt::Solid({1, 0.6f, 0.65f, 0.9f}));
        }
        if (Noise(seed + 2) > 0.55f)
            p.FillCapsule({w * 0.5f, y}, {w * (0.4f + 0.3f * Noise(seed + 3)), y - w * 0.4f}, w * 0.025f,
                          rt::Solid({0.3f, 0.7f, 0.45f, 0.85f}));
    }
    return img;
}

} // namespace game::art
