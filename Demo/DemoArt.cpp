/*
 * Paints the demo's sea scenery and creatures in code, without loading picture files. Each painter
 * fills a PixelImage through a ShapePainter and ends in Finish, which turns the pixels into a
 * texture. Shapes are laid down back to front, so the order of the calls decides what covers what.
 * Positions are mostly fractions of the picture's size, while outlines and thin strokes are often
 * a few fixed pixels. All scatter comes from Hash, so the same arguments paint the same picture
 * again.
 */
#include "Demo/DemoArt.h"

#include "Runtime/Render/ShapePainter.h"

#include <cmath>
#include <vector>

namespace demo {

using rt::Color;
using rt::PixelImage;
using rt::ShapePainter;
using rt::Texture;
using rt::Vec2;

namespace {

// Repeatable noise in [0, 1) from integer coordinates.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic lets the products wrap without undefined behaviour. Callers use y as a
    // channel number, one per random property of item x, so an item's position and size do not
    // move together.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, so the largest result is 0xFFFFFF / 0x1000000, just
    // under 1.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

Color Darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
float Smooth(float e0, float e1, float x) {
    float t = rt::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

} // namespace

std::shared_ptr<Texture> DemoArt::Finish(const PixelImage& image, const char* name) {
    // The demo paints with y up: the image's row 0 is the picture's bottom row, as in a texture.
    auto tex = Texture::FromPixels(image.width(), image.height(), image.ToColor32(), name);
    tex->SetFilter(rt::FilterMode::Linear);
    return tex;
}

std::shared_ptr<Texture> DemoArt::Background(int w, int h) {
    PixelImage img(w, h);
    ShapePainter p(img);
    const Color deep = Color::FromHex(0x03142B), mid = Color::FromHex(0x0B4677),
                top = Color::FromHex(0x3CA7D8);
    for (int y = 0; y < h; ++y) {
        // Runs from 0 at the bottom row to 1 at the top row, so h must be at least 2.
        float t = static_cast<float>(y) / static_cast<float>(h - 1);
        // Both ramps give exactly mid at t = 0.6, so no seam shows where they meet.
        Color c = t < 0.6f ? Mix(deep, mid, Smooth(0, 0.6f, t)) : Mix(mid, top, Smooth(0.6f, 1, t));
        for (int x = 0; x < w; ++x) {
            // Caustic shimmer under the surface.
            float wave = std::sin(x * 0.045f + std::sin(y * 0.08f) * 2.0f) * std::sin(x * 0.013f + y * 0.05f);
            // Nothing below t = 0.8; above it the bracket keeps the wave within 0 to 1, so at most
            // 12% white is mixed in.
            float glow = Smooth(0.8f, 1.0f, t) * 0.12f * (0.5f + 0.5f * wave);
            img.at(x, y) = Mix(c, Color::White(), glow);
        }
    }
    // Light shafts from the surface, fading with depth.
    for (int i = 0; i < 6; ++i) {
        // Centres start at 8% of the width and step by 17%, up to 93%, each pushed right by less
        // than 5%.
        float x = w * (0.08f + 0.17f * i) + Hash(i, 1, 7) * w * 0.05f;
        float spread = w * (0.03f + 0.03f * Hash(i, 2, 7));
        float slant = w * 0.12f;
        // Corners run round the shaft, from the top edge to the lower one. It is four times as
        // wide at the bottom (3.2 x spread against 0.8 x) and leans left on the way down.
        std::vector<Vec2> quad = {{x - spread * 0.4f, static_cast<float>(h)},
                                  {x + spread * 0.4f, static_cast<float>(h)},
                                  {x - slant + spread * 1.6f, h * 0.15f},
                                  {x - slant - spread * 1.6f, h * 0.15f}};
        float strength = 0.05f + 0.05f * Hash(i, 3, 7);
        // Alpha reaches 0 at 0.15 h, exactly where the polygon ends, so the shaft has no visible
        // lower edge.
        p.FillPolygon(quad, [=](float px, float py) {
            const Vec2 at{px, py};
            return Color(0.85f, 0.97f, 1.0f, strength * Smooth(0.15f * h, 1.0f * h, at.y));
        });
    }
    // Far ridges, in the colour of the water they stand in.
    const Color ridges[] = {Color::FromHex(0x0E426C, 0.55f), Color::FromHex(0x082E52, 0.8f)};
    // The second ridge is lower, darker and more opaque, and is painted over the first so that it
    // seems nearer.
    for (int layer = 0; layer < 2; ++layer) {
        std::vector<Vec2> ridge{{0, 0}};
        for (int i = 0; i <= 80; ++i) {
            float x = w * i / 80.0f;
            // The waves and noise add up to at most 0.76 either way, so the factor stays between
            // 0.24 and 1.76: the first ridge keeps within about 0.05 h to 0.35 h and never dips to
            // the bottom edge.
            float y = h * (0.2f - 0.07f * layer) *
                      (1 + 0.45f * std::sin(x * 0.009f + layer * 2.1f) +
                       0.25f * std::sin(x * 0.031f + layer) + 0.12f * (Hash(i, layer, 21) - 0.5f));
            ridge.push_back({x, y});
        }
        ridge.push_back({static_cast<float>(w), 0});
        p.FillPolygon(ridge, rt::Solid(ridges[layer]));
    }
    // Strands of weed rooted at 0.1 h. Each sway is measured from the root's x, not from the last
    // point, so a strand wavers in place instead of drifting; its radius tapers from 2.3 to 0.9
    // pixels.
    for (int i = 0; i < 14; ++i) {
        float x = w * Hash(i, 8, 5), height = h * (0.18f + 0.22f * Hash(i, 9, 5));
        Vec2 prev{x, h * 0.1f};
        for (int s = 1; s <= 8; ++s) {
            Vec2 next{x + std::sin(s * 0.7f + i) * w * 0.006f, h * 0.1f + height * s / 8.0f};
            p.FillCapsule(prev, next, (5.0f - s * 0.4f) / 2, rt::Solid(Color::FromHex(0x0C3A5E, 0.7f)));
            prev = next;
        }
    }
    return Finish(img, "DemoBackground");
}

std::shared_ptr<Texture> DemoArt::SandFloor(int w, int h) {
    PixelImage img(w, h);
    ShapePainter p(img);
    std::vector<Vec2> outline;
    outline.push_back({0, 0});
    for (int i = 0; i <= 64; ++i) {
        float x = w * i / 64.0f;
        // The crest stays between 0.44 h and 0.8 h, and the colour ramp below reaches its lightest
        // at that same 0.8 h.
        float y = h * (0.62f + 0.12f * std::sin(x * 0.011f) + 0.06f * std::sin(x * 0.037f + 1.3f));
        outline.push_back({x, y});
    }
    outline.push_back({static_cast<float>(w), 0});
    const Color light = Color::FromHex(0xE8CF95), dark = Color::FromHex(0xA47E4A);
    p.FillPolygon(outline, [=](float px, float py) {
        const Vec2 at{px, py};
        // Truncating to whole pixels gives each pixel its own grain. The tint grows with the
        // distance from 0.5, so the switch between pale and brown makes no jump: 0.9 adds 14%
        // pale, 0.3 adds 7% brown.
        float grain = Hash(static_cast<int>(at.x), static_cast<int>(at.y), 11);
        Color c = Mix(dark, light, Smooth(0, h * 0.8f, at.y));
        return Mix(c, grain > 0.5f ? Color::FromHex(0xFFF1C9) : Color::FromHex(0x8A6538),
                   std::fabs(grain - 0.5f) * 0.35f);
    });
    // Ripples and pebbles.
    for (int i = 0; i < 22; ++i) {
        float x = w * Hash(i, 1, 13), y = h * (0.1f + 0.35f * Hash(i, 2, 13));
        p.FillEllipse(x, y, 10 + 14 * Hash(i, 3, 13), 3 + 3 * Hash(i, 4, 13), 0,
                      rt::Solid(Color::FromHex(0xC7A56C, 0.7f)));
    }
    for (int i = 0; i < 16; ++i) {
        float x = w * Hash(i, 5, 17), y = h * (0.08f + 0.4f * Hash(i, 6, 17));
        float r = 4 + 7 * Hash(i, 7, 17);
        Color c = Mix(Color::FromHex(0x6F6A66), Color::FromHex(0xA89A8A), Hash(i, 8, 17));
        // A dark ellipse under a slightly smaller one, shifted up and left, leaves a rim that is
        // thickest at the lower right. Both must take the same hash for their angle or the rim
        // would come out crooked.
        p.FillEllipse(x, y, r * 1.3f, r, 20 * Hash(i, 9, 17), rt::Solid(Darker(c, 0.6f)));
        p.FillEllipse(x - 0.5f, y + 0.5f, r * 1.2f, r * 0.9f, 20 * Hash(i, 9, 17), rt::Solid(c));
        p.FillEllipse(x - r * 0.4f, y + r * 0.35f, r * 0.35f, r * 0.2f, 0, rt::Solid(Color(1, 1, 1, 0.35f)));
    }
    return Finish(img, "DemoSand");
}

// The fish faces left. Fins go down first so that the body hides their roots, then the markings
// and the face go on top.
std::shared_ptr<Texture> DemoArt::Fish(const FishLook& look) {
    const float W = static_cast<float>(look.width), H = static_cast<float>(look.height);
    PixelImage img(look.width, look.height);
    ShapePainter p(img);
    // The body spans 0.08 W to 0.76 W, leaving room for the tail on the right. bodyHeight is the
    // full height as a share of H: 0.6 of 100 pixels gives ry = 30.
    const float cy = H / 2, cx = W * 0.42f, rx = W * 0.34f, ry = H * look.bodyHeight / 2;
    const Color outline = Darker(look.fins, 0.45f);
    auto finWithEdge = [&](std::vector<Vec2> pts) {
        p.FillPolygon(pts, [&](float px, float py) {
            const Vec2 at{px, py};
            float t = Smooth(cy - ry, cy + ry, at.y);
            return Mix(look.fins, Darker(look.fins, 0.8f), t);
        });
        // The side from the last point back to the first gets no edge. It is the fin's root, so
        // points must be listed from one root corner round to the other, with both corners inside
        // the body ellipse that later covers them.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i)
            p.FillCapsule(pts[i], pts[i + 1], (2.0f) / 2, rt::Solid(outline));
    };
    // Tail, forked.
    const float tailBase = cx + rx * 0.78f, tailEnd = std::min(W - 3, tailBase + W * look.tailSize);
    const float tailH = std::min(H * 0.46f, ry * 1.25f);
    finWithEdge({{tailBase, cy + ry * 0.2f},
                 {tailEnd, cy + tailH},
                 {tailEnd - W * 0.07f, cy},
                 {tailEnd, cy - tailH},
                 {tailBase, cy - ry * 0.2f}});
    // Back and belly fins.
    float dorsal = look.tallFins ? H * 0.42f : H * 0.16f;
    // The tip is clamped below the top edge: with H = 100 and ry = 25, a tall fin would reach 117
    // and stops at 98, while a short one ends at 91.
    finWithEdge({{cx - rx * 0.55f, cy + ry * 0.8f},
                 {cx - rx * 0.05f, std::min(H - 2, cy + ry + dorsal)},
                 {cx + rx * 0.6f, cy + ry * 0.55f}});
    float ventral = look.tallFins ? H * 0.34f : H * 0.11f;
    finWithEdge({{cx - rx * 0.2f, cy - ry * 0.8f},
                 {cx + rx * 0.15f, std::max(2.0f, cy - ry - ventral)},
                 {cx + rx * 0.5f, cy - ry * 0.6f}});
    // Body with outline, belly shading, bands and spots.
    p.FillEllipse(cx, cy, rx + 2, ry + 2, 0, rt::Solid(outline));
    std::vector<Vec2> spots;
    // Placed before the fill, which runs per pixel. Offsets of -0.5 to 0.8 rx keep the centres
    // behind the eye, at -0.66 rx. The seed is the width, so fish of equal width share one layout.
    for (int i = 0; i < look.spots; ++i)
        spots.push_back({cx + rx * (Hash(i, 1, look.width) * 1.3f - 0.5f),
                         cy + ry * (Hash(i, 2, look.width) * 1.2f - 0.6f)});
    p.FillEllipse(cx, cy, rx, ry, 0, [&](float px, float py) {
        const Vec2 at{px, py};
        float t = Smooth(cy - ry * 0.7f, cy + ry * 0.3f, at.y);
        Color c = Mix(look.belly, look.body, t);
        for (int i = 0; i < look.stripeCount; ++i) {
            // Centres sit in the middle of equal slices: three stripes fall at about -0.27, 0.1
            // and 0.47 rx from the centre. With a count of 0 the loop is skipped and nothing is
            // divided.
            float bx = cx - rx * 0.45f + rx * 1.1f * (i + 0.5f) / look.stripeCount;
            // Distance past the stripe's edge, negative inside. Coming inwards, the outline colour
            // fades in from 2.5 to 1 pixels, then the stripe colour replaces it from 1 to -0.5,
            // which leaves a thin dark border.
            float d = std::fabs(at.x - bx) - W * 0.03f;
            if (d < 2.5f) {
                c = Mix(c, outline, Smooth(2.5f, 1.0f, d));
                if (d < 1.0f)
                    c = Mix(c, look.stripes, Smooth(1.0f, -0.5f, d));
            }
        }
        // Comes after the stripes, so a spot lies over any stripe it meets.
        for (Vec2 s : spots) {
            float d = (at - s).Length() - H * 0.05f;
            if (d < 1)
                c = Mix(c, Darker(look.body, 0.55f), Smooth(1, -1, d));
        }
        return c;
    });
    // Shine, gill, side fin.
    p.FillEllipse(cx - rx * 0.2f, cy + ry * 0.5f, rx * 0.45f, ry * 0.16f, -6,
                  rt::Solid(Color(1, 1, 1, 0.28f)));
    Vec2 prev{};
    // The gill is an arc bulging towards the tail, drawn as eight short strokes; the first pass
    // only sets the starting point.
    for (int s = 0; s <= 8; ++s) {
        float a = (-55 + 110 * s / 8.0f) * rt::kDegToRad;
        Vec2 at{cx - rx * 0.62f + std::cos(a) * ry * 0.65f, cy + std::sin(a) * ry * 0.65f};
        if (s > 0)
            p.FillCapsule(prev, at, (1.6f) / 2, rt::Solid(Darker(look.body, 0.6f).WithAlpha(0.6f)));
        prev = at;
    }
    p.FillEllipse(cx - rx * 0.05f, cy - ry * 0.25f, W * 0.08f, H * 0.055f, 25,
                  rt::Solid(look.fins.WithAlpha(0.9f)));
    // Eye and mouth at the front (left).
    Vec2 eye{cx - rx * 0.66f, cy + ry * 0.22f};
    // The minimum of 3 pixels keeps the eye readable on small fish; at H = 100 the radius is 8.5.
    float er = std::max(3.0f, H * 0.085f);
    p.FillCircle(eye.x, eye.y, er + 1.2f, rt::Solid(outline));
    p.FillCircle(eye.x, eye.y, er, rt::Solid(Color::White()));
    // Shifted forward so the fish looks ahead. The shift plus the pupil's radius is 0.85 er, so it
    // stays within the white.
    p.FillCircle(eye.x - er * 0.25f, eye.y, er * 0.6f, rt::Solid(Color::FromHex(0x101018)));
    p.FillCircle(eye.x - er * 0.45f, eye.y + er * 0.3f, er * 0.22f, rt::Solid(Color::White()));
    p.FillCapsule({cx - rx * 0.98f, cy - ry * 0.12f}, {cx - rx * 0.84f, cy - ry * 0.2f}, (1.8f) / 2,
                  rt::Solid(outline));
    return Finish(img, "DemoFish");
}

std::shared_ptr<Texture> DemoArt::Seaweed(int w, int h, Color color) {
    PixelImage img(w, h);
    ShapePainter p(img);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const int segments = 14;
    Vec2 prev{W / 2, 0};
    for (int s = 1; s <= segments; ++s) {
        float t = static_cast<float>(s) / segments;
        // The sway is sin(0) at the root, so the curve leaves the bottom centre without a kink.
        Vec2 next{W / 2 + std::sin(t * 5.0f) * W * 0.18f, H * 0.96f * t};
        float width = W * 0.16f * (1.1f - t * 0.7f);
        p.FillCapsule(prev, next, (width) / 2, rt::Solid(Mix(Darker(color, 0.55f), color, t)));
        // Leaves on alternate sides.
        float side = (s % 2 == 0) ? 1.0f : -1.0f;
        // The lowest and the topmost segments carry no leaf. A leaf is painted before the next
        // stem segment, which then overlaps its inner end.
        if (s > 1 && s < segments) {
            Vec2 leaf{next.x + side * W * 0.17f, next.y + H * 0.01f};
            p.FillEllipse(leaf.x, leaf.y, W * 0.2f * (1.1f - t * 0.5f), W * 0.07f, side * 35,
                          rt::Solid(Mix(Darker(color, 0.7f), color, t)));
            p.FillEllipse(leaf.x, leaf.y + 1, W * 0.12f * (1.1f - t * 0.5f), W * 0.025f, side * 35,
                          rt::Solid(Color(1, 1, 1, 0.15f)));
        }
        prev = next;
    }
    return Finish(img, "DemoSeaweed");
}

std::shared_ptr<Texture> DemoArt::Starfish(int size, Color color) {
    PixelImage img(size, size);
    ShapePainter p(img);
    const float c = size / 2.0f;
    auto star = [&](float outer, float inner) {
        std::vector<Vec2> pts;
        // Ten corners, 36 degrees apart from straight up; even ones are arm tips and odd ones the
        // notches between.
        for (int i = 0; i < 10; ++i) {
            float a = (90 + 36 * i) * rt::kDegToRad;
            float r = i % 2 == 0 ? outer : inner;
            pts.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
        }
        return pts;
    };
    // The larger dark star stays visible round the second one as its rim: at size 100 the tips
    // reach 48 and 45.
    p.FillPolygon(star(size * 0.48f, size * 0.22f), rt::Solid(Darker(color, 0.6f)));
    p.FillPolygon(star(size * 0.45f, size * 0.2f), [&](float px, float py) {
        const Vec2 at{px, py};
        float d = (at - Vec2{c, c}).Length() / (size * 0.45f);
        return Mix(Mix(color, Color::White(), 0.25f), color, Smooth(0, 0.8f, d));
    });
    for (int i = 0; i < 5; ++i)
        for (int k = 1; k <= 3; ++k) {
            // Steps of 72 degrees from the same start put the dots along the arms, at 0.1, 0.2 and
            // 0.3 of the size.
            float a = (90 + 72 * i) * rt::kDegToRad, r = size * 0.1f * k;
            p.FillCircle(c + std::cos(a) * r, c + std::sin(a) * r, size * 0.018f + 0.6f,
                         rt::Solid(Color(1, 0.95f, 0.85f, 0.8f)));
        }
    return Finish(img, "DemoStarfish");
}

std::shared_ptr<Texture> DemoArt::Jellyfish(int w, int h) {
    PixelImage img(w, h);
    ShapePainter p(img);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const float bellY = H * 0.62f, rx = W * 0.42f, ry = H * 0.34f;
    // Tentacles first, behind the bell.
    for (int i = 0; i < 6; ++i) {
        float x0 = W * (0.2f + 0.12f * i);
        Vec2 prev{x0, bellY};
        for (int s = 1; s <= 10; ++s) {
            // The loop index shifts the phase so that neighbouring tentacles do not wave in step;
            // they end just above the bottom edge, at 5% of bellY.
            Vec2 next{x0 + std::sin(s * 0.8f + i) * W * 0.04f, bellY - bellY * 0.95f * s / 10.0f};
            p.FillCapsule(prev, next, (2.6f - s * 0.15f) / 2, rt::Solid(Color::FromHex(0xF6A6D8, 0.7f)));
            prev = next;
        }
    }
    std::vector<Vec2> bell;
    // The dome runs from the right end over the top to the left, and the rim then returns left to
    // right. Reversing either one would make the outline cross itself.
    for (int i = 0; i <= 24; ++i) {
        float a = rt::kPi * i / 24.0f;
        bell.push_back({W / 2 + std::cos(a) * rx, bellY + std::sin(a) * ry});
    }
    for (int i = 0; i <= 12; ++i) { // scalloped rim
        float x = W / 2 - rx + 2 * rx * i / 12.0f;
        // Only odd points dip, so the first and last of the 13 stay level and meet the ends of the
        // dome.
        bell.push_back({x, bellY - ((i % 2) ? H * 0.04f : 0.0f)});
    }
    p.FillPolygon(bell, [&](float px, float py) {
        const Vec2 at{px, py};
        float t = Smooth(bellY, bellY + ry, at.y);
        return Mix(Color::FromHex(0xE25FB4, 0.85f), Color::FromHex(0xFFC6EC, 0.9f), t);
    });
    p.FillEllipse(W / 2 - rx * 0.35f, bellY + ry * 0.55f, rx * 0.3f, ry * 0.16f, 20,
                  rt::Solid(Color(1, 1, 1, 0.45f)));
    return Finish(img, "DemoJellyfish");
}

std::shared_ptr<Texture> DemoArt::Bubble(int size) {
    PixelImage img(size, size);
    ShapePainter p(img);
    const float c = size / 2.0f, r = size * 0.42f;
    p.FillCircle(c, c, r, rt::Solid(Color(0.8f, 0.95f, 1, 0.18f)));
    // The ring is at least 1.2 pixels wide, which takes effect below a size of 20, so that small
    // bubbles keep a visible edge.
    p.StrokeEllipse(c, c, r, r, 0, std::max(1.2f, size * 0.06f), rt::Solid(Color(0.9f, 1, 1, 0.75f)));
    p.FillCircle(c - r * 0.4f, c + r * 0.4f, r * 0.22f, rt::Solid(Color(1, 1, 1, 0.85f)));
    return Finish(img, "DemoBubble");
}

} // namespace demo
