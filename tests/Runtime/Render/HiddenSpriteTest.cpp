// On the software screen the renderer skips sprites wholly behind opaque pixels of
// sprites in front, and clears only what those pixels leave open. The picture must
// be the very one drawn without that, pixel for pixel, whatever the sprites do.
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Renderer.h"
#include "Runtime/Render/ShapePainter.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using rt::Color32;

// A fish-like 40 x 24 picture: soft edges, a transparent hole, a clear margin.
std::shared_ptr<rt::Texture> Fishy(rt::FilterMode filter) {
    rt::PixelImage img(40, 24);
    rt::ShapePainter p(img);
    p.FillEllipse(18, 12, 15, 9, 0, rt::Solid(rt::Color::FromHex(0xFF8A1E)));
    std::vector<rt::Vec2> tail{{31, 12}, {38, 21}, {38, 3}};
    p.FillPolygon(tail, rt::Solid(rt::Color::FromHex(0xE0561B)));
    p.FillCircle(9, 14, 3, rt::Solid(rt::Color::White()));
    auto tex = rt::Texture::FromPixels(40, 24, img.ToColor32());
    for (int y = 10; y < 13; ++y)
        for (int x = 20; x < 23; ++x)
            tex->SetPixel32(x, y, {});
    tex->SetFilter(filter);
    tex->Commit();
    return tex;
}

// A wholly opaque 16 x 16 block with a different colour in every pixel.
std::shared_ptr<rt::Texture> Block(rt::FilterMode filter) {
    std::vector<Color32> px;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px.push_back({static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 90, 255});
    auto tex = rt::Texture::FromPixels(16, 16, std::move(px));
    tex->SetFilter(filter);
    return tex;
}

struct Crowd {
    const char* name;
    float turnedShare; // of the sprites, turned by some angle
    bool scaled;       // sizes from half to three times
    bool tinted;       // colour tints, and a share faded to half
    rt::FilterMode filter;
    bool sdlCopies; // drawn through SDL's copies instead of onto the surface
    bool viewport;  // the camera draws into part of the screen only
    bool backdrop;  // two opaque halves behind everything, meeting inside a tile row
};

void PrintTo(const Crowd& c, std::ostream* os) { *os << c.name; }

class HiddenSpriteTest : public ::testing::TestWithParam<Crowd> {
protected:
    HiddenSpriteTest() : driver({.screenWidth = 160, .screenHeight = 120, .render = true}) {}

    rt::Renderer& renderer() { return driver.host().Module<rt::Renderer>(); }

    void Build(const Crowd& crowd) {
        auto& cam = driver.scene().CreateObject("camera");
        cam.transform().SetPosition(rt::Vec3(0, 0, -10));
        auto& camera = cam.AddComponent<rt::Camera>();
        camera.orthographicSize = 6; // 10 pixels a unit
        camera.backgroundColor = rt::Color(0.1f, 0.2f, 0.4f);
        if (crowd.viewport)
            camera.viewport = {0.13f, 0.21f, 0.71f, 0.6f};
        const std::shared_ptr<rt::Texture> pictures[] = {Fishy(crowd.filter), Block(crowd.filter)};
        std::mt19937 rng(2024);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        if (crowd.backdrop) {
            // 17 x 6.13 units each: the lower half's top edge falls at screen row 59.3.
            for (float y : {3.065f, -3.065f}) {
                auto& half = driver.scene().CreateObject("backdrop");
                half.transform().SetPosition(rt::Vec3(0, y + 0.07f, 0));
                auto& r = half.AddComponent<rt::SpriteRenderer>();
                r.sprite = rt::Sprite::Create(pictures[1], {0, 0, 16, 16}, {0.5f, 0.5f}, 16.0f / 6.13f);
                half.transform().SetLocalScale(rt::Vec3(17.0f / 6.13f, 1, 1));
                r.sortingOrder = -1;
            }
        }
        for (int i = 0; i < 500; ++i) {
            auto& o = driver.scene().CreateObject("sprite");
            o.transform().SetPosition(rt::Vec3(uniform(-9.5f, 9.5f), uniform(-7, 7), 0));
            if (crowd.scaled) {
                const float s = uniform(0.5f, 3);
                o.transform().SetLocalScale(rt::Vec3(s, s * uniform(0.8f, 1.25f), 1));
            }
            if (uniform(0, 1) < crowd.turnedShare)
                o.transform().SetLocalRotation(uniform(1, 359));
            auto& r = o.AddComponent<rt::SpriteRenderer>();
            const auto& tex = pictures[i % 2];
            r.sprite = rt::Sprite::Whole(tex, 10);
            r.flipX = uniform(0, 1) < 0.5f;
            r.flipY = uniform(0, 1) < 0.2f;
            r.sortingOrder = static_cast<int>(uniform(0, 5));
            if (crowd.tinted) {
                r.color = rt::Color(uniform(0.3f, 1), uniform(0.3f, 1), uniform(0.3f, 1));
                if (uniform(0, 1) < 0.3f)
                    r.color.a = 0.5f;
            }
        }
        if (crowd.sdlCopies)
            renderer().Attach(*renderer().sdl()); // the same renderer, without its surface
    }

    struct Shot {
        std::vector<Color32> pixels;
        rt::Renderer::Stats stats;
    };
    Shot Draw(bool hiding) {
        renderer().SetOcclusionCulling(hiding);
        driver.Step(1);
        auto shot = driver.Capture();
        return {shot ? shot->pixels32() : std::vector<Color32>{}, renderer().stats()};
    }

    rt::HeadlessDriver driver;
};

TEST_P(HiddenSpriteTest, HidingChangesNoPixel) {
    const Crowd& crowd = GetParam();
    Build(crowd);
    const Shot hidden = Draw(true);
    const Shot all = Draw(false);
    ASSERT_EQ(hidden.pixels.size(), 160u * 120u);
    ASSERT_EQ(all.pixels.size(), hidden.pixels.size());
    int differing = 0, first = -1;
    for (std::size_t i = 0; i < all.pixels.size(); ++i)
        if (!(all.pixels[i] == hidden.pixels[i])) {
            first = first < 0 ? static_cast<int>(i) : first;
            ++differing;
        }
    EXPECT_EQ(differing, 0) << "first at (" << first % 160 << ", " << first / 160 << ")";
    EXPECT_EQ(all.stats.occluded, 0);
    EXPECT_GE(hidden.stats.occluded, 10) << "the crowd is dense enough to hide some";
    EXPECT_EQ(hidden.stats.drawn + hidden.stats.occluded, all.stats.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, HiddenSpriteTest,
    ::testing::Values(Crowd{"Flipped", 0, false, false, rt::FilterMode::Point, false, false, false},
                      Crowd{"Scaled", 0, true, false, rt::FilterMode::Point, false, false, false},
                      Crowd{"Tinted", 0, true, true, rt::FilterMode::Point, false, false, false},
                      Crowd{"Turned", 0.3f, true, true, rt::FilterMode::Point, false, false, false},
                      Crowd{"Smooth", 0.3f, true, true, rt::FilterMode::Linear, false, false, false},
                      Crowd{"SdlCopies", 0.3f, true, true, rt::FilterMode::Point, true, false, false},
                      Crowd{"Viewport", 0.1f, true, true, rt::FilterMode::Point, false, true, false},
                      Crowd{"Backdrop", 0.1f, true, true, rt::FilterMode::Point, false, false, true},
                      Crowd{"SdlBackdrop", 0.1f, true, true, rt::FilterMode::Linear, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Which sprites are hidden: one small sprite behind (or in front of) a 4 x 4 square.
struct Overlap {
    const char* name;
    rt::Vec2 at;       // the small sprite's place; the square is at the origin
    bool inFront;      // the small sprite is drawn after the square
    float squareAlpha; // the square's tint
    float squareTurn;  // degrees
    bool margin;       // the small sprite's picture has a wide clear margin
    int hidden;
};

void PrintTo(const Overlap& c, std::ostream* os) { *os << c.name; }

class HiddenCountTest : public ::testing::TestWithParam<Overlap> {};

TEST_P(HiddenCountTest, OnlyWhatOpaquePixelsInFrontCoverIsHidden) {
    const Overlap& c = GetParam();
    rt::HeadlessDriver driver({.screenWidth = 64, .screenHeight = 48, .render = true});
    auto& cam = driver.scene().CreateObject("camera");
    cam.transform().SetPosition(rt::Vec3(0, 0, -10));
    cam.AddComponent<rt::Camera>().orthographicSize = 3; // 8 pixels a unit
    auto solid = rt::Texture::FromPixels(1, 1, {Color32{200, 40, 40}});
    auto& square = driver.scene().CreateObject("square");
    square.transform().SetLocalRotation(c.squareTurn);
    auto& sq = square.AddComponent<rt::SpriteRenderer>();
    sq.sprite = rt::Sprite::Whole(solid, 0.25f);
    sq.color.a = c.squareAlpha;
    // A 1-unit sprite, or a 3-unit picture with only its middle third painted.
    std::vector<Color32> px(9, Color32{});
    px[4] = Color32{40, 200, 40};
    auto& small = driver.scene().CreateObject("small");
    small.transform().SetPosition(rt::Vec3(c.at, 0));
    auto& sm = small.AddComponent<rt::SpriteRenderer>();
    sm.sprite = c.margin ? rt::Sprite::Whole(rt::Texture::FromPixels(3, 3, px), 1)
                         : rt::Sprite::Whole(rt::Texture::FromPixels(1, 1, {Color32{40, 200, 40}}), 1);
    sm.sortingOrder = c.inFront ? 1 : -1;
    driver.Step(1);
    const auto& stats = driver.host().Module<rt::Renderer>().stats();
    EXPECT_EQ(stats.occluded, c.hidden);
    EXPECT_EQ(stats.drawn, 2 - c.hidden);
}

INSTANTIATE_TEST_SUITE_P(Overlaps, HiddenCountTest,
                         ::testing::Values(Overlap{"Behind", {0, 0}, false, 1, 0, false, 1},
                                           Overlap{"JustInside", {1.5f, -1.5f}, false, 1, 0, false, 1},
                                           Overlap{"PastTheEdge", {2, 0}, false, 1, 0, false, 0},
                                           Overlap{"InFront", {0, 0}, true, 1, 0, false, 0},
                                           Overlap{"TranslucentSquare", {0, 0}, false, 0.98f, 0, false, 0},
                                           Overlap{"TurnedSquare", {0, 0}, false, 1, 90, false, 0},
                                           Overlap{
                                               "ClearMarginPastTheEdge", {1.5f, 0}, false, 1, 0, true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
