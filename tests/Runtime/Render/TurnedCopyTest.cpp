// Software drawing takes ready copies for sprites: run-length-encoded blits for
// unturned ones and copies turned at quantised angles for turned ones. Both must
// look like SDL drawing the same sprite itself (its renderer copies switched off).
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/Render/ShapePainter.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fish-like 40 x 24 picture with soft edges and a hole of transparency.
std::shared_ptr<rt::Sprite> Fishy() {
    rt::PixelImage img(40, 24);
    rt::ShapePainter p(img);
    p.FillEllipse(18, 12, 16, 10, 0, rt::Solid(rt::Color::FromHex(0xFF8A1E)));
    std::vector<rt::Vec2> tail{{32, 12}, {39, 22}, {39, 2}};
    p.FillPolygon(tail, rt::Solid(rt::Color::FromHex(0xE0561B)));
    p.FillCircle(9, 14, 3, rt::Solid(rt::Color::White()));
    auto tex = rt::Texture::FromPixels(40, 24, img.ToColor32());
    tex->Commit();
    return rt::Sprite::Whole(tex, 8);
}

struct Drawn {
    std::shared_ptr<rt::Texture> shot;
    int sprites = 0;
};

const rt::Color kBackground(0.1f, 0.2f, 0.4f);

Drawn Draw(bool copies, float degrees, rt::Vec2 at) {
    rt::HeadlessDriver driver({.screenWidth = 96, .screenHeight = 64, .render = true});
    auto& cam = driver.scene().CreateObject("camera");
    cam.transform().SetPosition(rt::Vec3(0, 0, -10));
    auto& camera = cam.AddComponent<rt::Camera>();
    camera.orthographicSize = 4; // 8 pixels a unit
    camera.backgroundColor = kBackground;
    driver.host().Module<rt::Renderer>().SetScaledCopies(copies);
    auto& o = driver.scene().CreateObject("fish");
    o.transform().SetPosition(rt::Vec3(at, 0));
    o.transform().SetLocalRotation(degrees);
    o.AddComponent<rt::SpriteRenderer>().sprite = Fishy();
    driver.Step(1);
    return {driver.Capture(), driver.host().Module<rt::Renderer>().stats().drawn};
}

// What a picture looks like, in numbers: how much of the screen it covers and where.
struct Shape {
    int painted = 0;
    double cx = 0, cy = 0;
};

Shape ShapeOf(const rt::Texture& shot) {
    const rt::Color32 bg = rt::Color32::From(kBackground);
    Shape s;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            rt::Color32 c = shot.GetPixel32(x, y);
            if (c.r == bg.r && c.g == bg.g && c.b == bg.b)
                continue;
            ++s.painted;
            s.cx += x;
            s.cy += y;
        }
    if (s.painted > 0) {
        s.cx /= s.painted;
        s.cy /= s.painted;
    }
    return s;
}

TEST(TurnedCopyTest, CopiesLookLikeSdlDrawingTheSpriteItself) {
    struct Case {
        const char* name;
        float degrees;
        rt::Vec2 at;
        bool exact; // unturned at its own size: the very same pixels
    };
    const Case cases[] = {
        {"unturned", 0, {0.3f, -0.2f}, true},
        {"unturned, half off the left edge", 0, {-6.03f, 1.02f}, true},
        {"unturned, between pixels", 0, {0.33f, -0.41f}, true},
        {"turned a little", 7, {0, 0}, false},
        {"turned a lot", 133, {1.2f, 0.7f}, false},
        {"turned, half off the top edge", 250, {2, 3.8f}, false},
    };
    for (const Case& c : cases) {
        Drawn sdl = Draw(false, c.degrees, c.at);
        Drawn ours = Draw(true, c.degrees, c.at);
        ASSERT_EQ(sdl.sprites, 1) << c.name;
        const Shape a = ShapeOf(*sdl.shot), b = ShapeOf(*ours.shot);
        ASSERT_GT(a.painted, 100) << c.name;
        if (c.exact) {
            int differing = 0;
            for (int y = 0; y < sdl.shot->height(); ++y)
                for (int x = 0; x < sdl.shot->width(); ++x) {
                    rt::Color32 p = sdl.shot->GetPixel32(x, y), q = ours.shot->GetPixel32(x, y);
                    // A level or two of blending rounding is no difference.
                    differing +=
                        std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2;
                }
            EXPECT_EQ(differing, 0) << c.name;
            continue;
        }
        // Turned: the angle and the placement round differently from SDL's own, so
        // edge pixels move; the fish must cover as much and sit where SDL puts it.
        EXPECT_NEAR(b.painted, a.painted, 0.06 * a.painted) << c.name;
        EXPECT_LE(std::hypot(a.cx - b.cx, a.cy - b.cy), 1.0) << c.name;
    }
}

} // namespace
