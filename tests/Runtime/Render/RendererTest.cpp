/*
 * Runs rt::Renderer on a small headless screen and checks what it draws, in which order, and what
 * it leaves out. The fixture owns the driver and one tagged camera; a test adds sprites, then
 * either asks for the draw list directly or steps a frame and reads the captured pixels and the
 * frame's counters. Counters and captures reflect the last step, so changes to the scene need
 * another driver.Step before they can be checked. Other tests cover texture commits, a second
 * camera, viewports and extra drawing passes.
 */
#include "Runtime/Render/Renderer.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/SortingLayers.h"
#include "Runtime/Render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using rt::Color32;

const Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBackground{0, 0, 128};

// A 64x48 headless screen; the camera sees 8 pixels a world unit, centred on 0, 0.
class RendererTest : public ::testing::Test {
protected:
    // Options() is static because it is called here before any member exists. Half height 3 makes
    // the view 6 units high, so 48 / 6 = 8 pixels a unit and the view spans ±4 x ±3.
    RendererTest() : driver(Options()) {
        auto& cam = driver.scene().CreateObject("camera");
        cam.SetTag(rt::Camera::kMainTag);
        cam.transform().SetPosition(rt::Vec3(0, 0, -10));
        camera = &cam.AddComponent<rt::Camera>();
        camera->orthographicSize = 3;
        camera->backgroundColor = kBackground.ToColor();
    }
    // Layers are defined through static calls rather than on the driver, so those a test adds are
    // cleared here to keep them out of the next test.
    ~RendererTest() override { rt::SortingLayers::Reset(); }

    static rt::HeadlessOptions Options() {
        rt::HeadlessOptions o;
        o.screenWidth = 64;
        o.screenHeight = 48;
        o.render = true;
        return o;
    }

    // Two pixels wide, one high: red on the left, green on the right; 1 pixel a unit.
    static std::shared_ptr<rt::Sprite> RedGreen() {
        return rt::Sprite::Create(rt::Texture::FromPixels(2, 1, {kRed, kGreen}), {0, 0, 2, 1}, {0.5f, 0.5f},
                                  1);
    }
    // The picture is a single pixel, so its side in units is one over the pixels per unit: units =
    // 2 gives 0.5 pixels a unit and a sprite 2 units wide.
    static std::shared_ptr<rt::Sprite> Solid(Color32 c, float units = 1) {
        auto tex = rt::Texture::FromPixels(1, 1, {c});
        return rt::Sprite::Create(tex, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f / units);
    }

    rt::SpriteRenderer& Add(const char* name, std::shared_ptr<rt::Sprite> sprite, rt::Vec2 at = {}) {
        auto& o = driver.scene().CreateObject(name);
        o.transform().SetPosition(rt::Vec3(at, 0));
        auto& r = o.AddComponent<rt::SpriteRenderer>();
        r.sprite = std::move(sprite);
        return r;
    }

    rt::Renderer& renderer() { return driver.host().Module<rt::Renderer>(); }

    // Asks for the list without stepping a frame. The first name is drawn first and so ends up
    // furthest back.
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (auto* r : renderer().DrawList(*camera))
            names.push_back(r->object().name());
        return names;
    }

    static bool Near(Color32 a, Color32 b, int tolerance = 2) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }
    static std::string Text(Color32 c) {
        return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
               std::to_string(c.a);
    }

    rt::HeadlessDriver driver;
    rt::Camera* camera = nullptr;
};

// Near and Text are the fixture's own helpers, so this works only inside RendererTest tests. It
// ends in an open stream, which lets a caller append its own message with <<. A colour written
// with braces needs parentheses around it, or the preprocessor splits it at the commas. The shot
// expression is evaluated again when the check fails.
#define EXPECT_PIXEL(shot, x, y, color)                                                                      \
    EXPECT_TRUE(Near((shot)->GetPixel32(x, y), color))                                                       \
        << "pixel (" << (x) << ", " << (y) << ") is " << Text((shot)->GetPixel32(x, y)) << ", wanted "       \
        << Text(color)

TEST_F(RendererTest, DrawsByLayerThenOrderThenCreation) {
    rt::SortingLayers::Define("Back", -10);
    rt::SortingLayers::Define("Front", 10);
    Add("front", Solid(kRed)).SetSortingLayer("Front");
    Add("laterSameOrder", Solid(kGreen)).sortingOrder = 5;
    Add("earlierSameOrder", Solid(kGreen)).sortingOrder = 5;
    Add("low", Solid(kGreen)).sortingOrder = -1;
    auto& back = Add("back", Solid(kGreen));
    back.SetSortingLayer("Back");
    // A high order inside a low layer: the layer is compared first, so this sprite must still come
    // out at the very back.
    back.sortingOrder = 100;
    // The two sprites of order 5 are listed in the order they were added, whatever their names
    // suggest.
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"back", "low", "laterSameOrder", "earlierSameOrder", "front"}));

    driver.Step(1);
    auto shot = driver.Capture();
    ASSERT_TRUE(shot);
    // All five sprites sit on the origin, so the centre pixel shows whichever was drawn last.
    EXPECT_PIXEL(shot, 32, 24, kRed) << "the front layer is drawn last";
}

TEST_F(RendererTest, UnknownSortingLayerWarnsAndKeepsTheLayer) {
    auto& r = Add("a", Solid(kRed));
    r.SetSortingLayer("Nowhere");
    EXPECT_EQ(r.sortingLayer(), "Default");
    EXPECT_TRUE(
        driver.log().Contains("SpriteRenderer: there is no sorting layer named Nowhere; a stays on Default"));
}

TEST_F(RendererTest, CullsWhatTheCameraCannotSee) {
    Add("inside", Solid(kRed), {0, 0});
    Add("edge", Solid(kRed, 2), {4.9f, 0}); // view is ±4 x ±3; reaches to 3.9
    Add("outside", Solid(kRed), {6, 0});
    auto& bar = Add("turnedBar", RedGreen(), {0, 6}); // 2 x 1, reaches in only when upright
    bar.transform().SetLocalScale(rt::Vec3(4, 1, 1));
    Add("flatBar", RedGreen(), {0, 6}).transform().SetLocalScale(rt::Vec3(4, 1, 1));
    // The bar is 8 x 1 units after scaling. Upright at y = 6 it reaches from 2 to 10 and enters
    // the view below 3; lying flat it spans only 5.5 to 6.5.
    bar.transform().SetLocalRotation(90);
    auto& masked = Add("masked", Solid(kRed));
    masked.object().SetLayer(3);
    Add("disabled", Solid(kRed)).SetEnabled(false);
    Add("inactive", Solid(kRed)).object().SetActive(false);
    Add("invisible", Solid(kRed)).color.a = 0;
    Add("noSprite", nullptr);
    camera->cullingMask = rt::Camera::kAllLayers & ~(1u << 3);

    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"inside", "edge", "turnedBar"}));
    driver.Step(1);
    EXPECT_EQ(renderer().stats().drawn, 3);
    // The disabled, inactive, fully transparent and spriteless ones appear in neither counter.
    EXPECT_EQ(renderer().stats().culled, 3); // outside, flatBar, masked
    EXPECT_EQ(renderer().stats().rotated, 1);
}

// Sprites skipped before their transform are only those every camera culls: turned,
// scaled, mirrored and off-centre pictures strewn over the edges of two views.
TEST_F(RendererTest, SpritesSkippedEarlyAreOnlyThoseEveryCameraCulls) {
    auto& second = driver.scene().CreateObject("camera2");
    second.transform().SetPosition(rt::Vec3(20, 0, -10));
    auto& camera2 = second.AddComponent<rt::Camera>();
    camera2.orthographicSize = 2;
    camera2.depth = 1;
    camera2.clearMode = rt::CameraClear::Nothing;
    std::mt19937 rng(3);
    // Scales below zero mirror the picture, and pivots outside 0 to 1 put it beside its own
    // position, so testing the position alone would not tell whether a sprite is in view.
    std::uniform_real_distribution<float> x(-8, 28), y(-7, 7), scale(-3, 3), turn(0, 360), pivot(-0.5f, 1.5f);
    auto tex = rt::Texture::FromPixels(2, 1, {kRed, kGreen});
    std::vector<rt::SpriteRenderer*> all;
    for (int i = 0; i < 400; ++i) {
        auto& r =
            Add("s", rt::Sprite::Create(tex, {0, 0, 2, 1}, {pivot(rng), pivot(rng)}, 1), {x(rng), y(rng)});
        r.transform().SetLocalScale(rt::Vec3(scale(rng), scale(rng), 1));
        if (i % 2)
            r.transform().SetLocalRotation(turn(rng));
        r.flipX = i % 3 == 0;
        all.push_back(&r);
    }
    int seen = 0, seen2 = 0;
    std::vector<rt::SpriteRenderer*> wanted;
    for (rt::SpriteRenderer* r : all) {
        const rt::Rect b = r->WorldBounds();
        auto meets = [&b](const rt::Rect& v) {
            // Edges that merely touch count as meeting, and the renderer has to apply the same
            // rule for the lists to match.
            return b.x <= v.xMax() && v.x <= b.xMax() && b.y <= v.yMax() && v.y <= b.yMax();
        };
        if (meets(camera->ViewRect(0))) {
            wanted.push_back(r);
            ++seen;
        }
        seen2 += meets(camera2.ViewRect(0));
    }
    // Guards against an empty check: both views must really see a fair number of the strewn
    // sprites.
    ASSERT_GT(seen, 20);
    ASSERT_GT(seen2, 20);
    // Every sprite shares one layer and one order, so creation order, in which wanted was filled,
    // is also draw order.
    EXPECT_EQ(renderer().DrawList(*camera), wanted);
    driver.Step(1);
    // The counters add up over both cameras, so each sprite is counted twice, 800 in all. Sprites
    // in view but hidden behind others are counted as occluded instead of drawn, hence the sum.
    EXPECT_EQ(renderer().stats().drawn + renderer().stats().occluded, seen + seen2);
    EXPECT_EQ(renderer().stats().culled, 2 * 400 - seen - seen2);
}

TEST_F(RendererTest, ScreenshotShowsSpritesWhereTheCameraPutsThem) {
    // World (x, y) lands on screen pixel (32 + 8x, 24 + 8y), bottom-left origin.
    // Each red-green sprite is 2 x 1 units: 16 x 8 pixels.
    Add("plain", RedGreen(), {-2, 1});
    Add("flipped", RedGreen(), {2, 1}).flipX = true;
    auto& turned = Add("turned", RedGreen(), {0, -1.5f});
    turned.transform().SetLocalRotation(90); // counter-clockwise: the green end points up
    auto& faded = Add("faded", Solid({255, 255, 255}, 1), {-3, -2});
    faded.color = rt::Color(1, 1, 1, 0.5f);
    auto& mirrored = Add("negativeScale", RedGreen(), {3, -2});
    mirrored.transform().SetLocalScale(rt::Vec3(-1, 1, 1));

    driver.Step(1);
    auto shot = driver.Capture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 64);
    EXPECT_PIXEL(shot, 0, 0, kBackground);
    EXPECT_PIXEL(shot, 63, 47, kBackground);
    // The plain sprite's centre is at pixel (32 - 16, 24 + 8) = (16, 32), so red covers x from 8
    // to 15 and green from 16 to 23.
    EXPECT_PIXEL(shot, 12, 32, kRed);
    EXPECT_PIXEL(shot, 19, 32, kGreen);
    EXPECT_PIXEL(shot, 44, 32, kGreen);
    EXPECT_PIXEL(shot, 51, 32, kRed);
    EXPECT_PIXEL(shot, 32, 8, kRed);
    EXPECT_PIXEL(shot, 32, 15, kGreen);
    // Half white over the background: 255 / 2 is about 128 for red and green, and (255 + 128) / 2
    // is about 191 for blue.
    EXPECT_PIXEL(shot, 8, 8, (Color32{128, 128, 191}));
    EXPECT_PIXEL(shot, 53, 8, kGreen); // a negative scale mirrors: green left of x = 56
    EXPECT_PIXEL(shot, 58, 8, kRed);
}

TEST_F(RendererTest, PixelChangesShowAfterCommit) {
    auto tex = rt::Texture::FromPixels(1, 1, {kRed});
    // One pixel at 0.25 pixels a unit makes a board 4 units wide, which covers the centre pixel
    // read below.
    Add("board", rt::Sprite::Create(tex, {0, 0, 1, 1}, {0.5f, 0.5f}, 0.25f));
    driver.Step(1);
    EXPECT_PIXEL(driver.Capture(), 32, 24, kRed);
    tex->SetPixel32(0, 0, kGreen);
    driver.Step(1);
    EXPECT_PIXEL(driver.Capture(), 32, 24, kRed) << "not committed yet";
    tex->Commit();
    driver.Step(1);
    EXPECT_PIXEL(driver.Capture(), 32, 24, kGreen);
    // The plain (unscaled-copy) path uploads the same way.
    renderer().SetScaledCopies(false);
    tex->SetPixel32(0, 0, kRed);
    tex->Commit();
    driver.Step(1);
    EXPECT_PIXEL(driver.Capture(), 32, 24, kRed);
}

TEST_F(RendererTest, SecondCameraDrawsIntoARenderTextureShownByAPass) {
    Add("spot", Solid(kGreen, 0.5f), {10, 10}); // far off the main view
    auto& o = driver.scene().CreateObject("magnifier");
    o.transform().SetPosition(rt::Vec3(10, 10, -10));
    auto& second = o.AddComponent<rt::Camera>();
    // The view is 1 unit high on 16 pixels, so the spot covers pixels 4 to 11: (8, 8) falls inside
    // it and (1, 1) on the red clear colour.
    second.orthographicSize = 0.5f; // the 0.5-unit spot fills half the 16x16 target
    second.depth = -1;
    second.backgroundColor = rt::Color(1, 0, 0);
    second.targetTexture = rt::RenderTexture::Create(16, 16, "MagnifyRT");
    auto target = second.targetTexture;
    // The pass refers to the local target, so frames may only be stepped while this test body is
    // running.
    renderer().AddPass(0, [&](SDL_Renderer& sdl) {
        if (SDL_Texture* t = target->Prepare(sdl)) {
            SDL_Rect dest{0, 0, 16, 16}; // top-left corner of the screen
            SDL_RenderCopy(&sdl, t, nullptr, &dest);
        }
    });

    driver.Step(1);
    auto inside = target->ReadPixels(*renderer().sdl());
    ASSERT_TRUE(inside);
    EXPECT_PIXEL(inside, 8, 8, kGreen);
    EXPECT_PIXEL(inside, 1, 1, kRed);
    auto shot = driver.Capture();
    EXPECT_PIXEL(shot, 8, 40, kGreen);       // the pass put it at the top-left
    EXPECT_PIXEL(shot, 40, 20, kBackground); // the main camera cleared the rest
}

TEST_F(RendererTest, ViewportDrawsIntoPartOfTheScreen) {
    camera->viewport = {0.5f, 0, 0.5f, 1};
    Add("centre", Solid(kGreen, 0.5f));
    driver.Step(1);
    auto shot = driver.Capture();
    EXPECT_PIXEL(shot, 10, 24, (Color32{0, 0, 0})); // nothing draws on the left: black
    EXPECT_PIXEL(shot, 60, 24, kBackground);
    // The view is 32 pixels wide and starts at x = 32, which puts its centre at 32 + 16 = 48.
    EXPECT_PIXEL(shot, 48, 24, kGreen); // the view's centre is the right half's centre
}

TEST_F(RendererTest, PassesRunInOrderAndCanBeRemoved) {
    std::vector<std::string> trace;
    renderer().AddPass(10, [&](SDL_Renderer&) { trace.push_back("debug"); });
    int ui = renderer().AddPass(0, [&](SDL_Renderer&) { trace.push_back("ui"); });
    // Declared before the pass so the lambda can refer to it; the id is filled in by the time a
    // frame first runs the pass.
    int once = 0;
    once = renderer().AddPass(0, [&](SDL_Renderer&) {
        trace.push_back("once");
        // A pass may remove itself while the passes are being run, and the later debug pass must
        // still get its turn in that frame.
        renderer().RemovePass(once);
    });
    driver.Step(1);
    renderer().RemovePass(ui);
    driver.Step(1);
    // The debug pass was added first but has order 10, so it runs after both passes of order 0,
    // which keep the order they were added in. The second frame has only debug left.
    EXPECT_EQ(trace, (std::vector<std::string>{"ui", "once", "debug", "debug"}));
}

} // namespace
