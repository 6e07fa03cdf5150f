/*
 * Renders whole scenes without a window and checks the captured picture at chosen pixels. The
 * scene is built through a headless driver, stepped so that layout and drawing take place, then
 * captured and probed. Coordinates have their origin at the bottom left, so a probe's position can
 * be worked out straight from the box an image was given. Text is checked by counting bright
 * pixels in an area, since the exact shape of glyphs depends on the font.
 */
#include "UITestKit.h"

#include "Runtime/Platform/HeadlessDriver.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/Sprite.h"
#include "Runtime/Render/Texture.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/RawImage.h"
#include "Runtime/UI/TextLabel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using rt::Color32;
using rt::Vec2;
using uitest::Box;

const Color32 kBack{11, 35, 64}; // the camera's background
const Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kDark{20, 20, 20};

// Compares channel by channel. The small default tolerance absorbs rounding in blends; callers can
// widen it.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
std::string Text(Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A box placed by its bottom-left corner in screen pixels (canvas scale 1).
Box At(float x, float y, float w, float h) { return Box{{0, 0}, {0, 0}, {0, 0}, {w, h}, {x, y}}; }

// The far edges x1 and y1 are excluded. Only red and green are tested, which is enough to tell
// white text from the dark blue background.
int BrightPixels(const rt::Texture& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += shot.GetPixel32(x, y).r > 200 && shot.GetPixel32(x, y).g > 200;
    return n;
}

TEST(UIScreenshotTest, ImagesLabelsGroupsAndWorldCanvasLandOnTheirPixels) {
    rt::HeadlessOptions options;
    options.screenWidth = 320;
    options.screenHeight = 240;
    options.render = true;
    rt::HeadlessDriver driver(options);
    auto& scene = driver.scene();
    auto& camObject = scene.CreateObject("Camera");
    camObject.SetTag(rt::Camera::kMainTag);
    camObject.transform().SetPosition(rt::Vec3(0, 0, -10));
    auto& camera = camObject.AddComponent<rt::Camera>();
    camera.orthographicSize = 5; // 24 pixels a unit
    camera.backgroundColor = kBack.ToColor();

    auto& canvas = uitest::MakeCanvas(scene, "Canvas");
    auto& root = canvas.object();
    uitest::MakeImage(root, "Red", At(10, 10, 60, 40), kRed.ToColor());

    auto& faded = scene.CreateObject("Faded", &root);
    rt::RectTransform::On(faded).Stretch();
    faded.AddComponent<rt::CanvasGroup>().alpha = 0.5f;
    // White at half alpha over the background gives (255 + 11) / 2 = 133, (255 + 35) / 2 = 145 and
    // (255 + 64) / 2, about 160, which is the colour probed below.
    uitest::MakeImage(faded, "HalfWhite", At(80, 10, 60, 40));

    // Stretched to 80 px from x = 150, the green pixel covers 150 to 190 and the blue one 190 to
    // 230, so the probes at 170 and 210 fall in the middle of each.
    auto halves = rt::Texture::FromPixels(2, 1, {kGreen, kBlue});
    auto& sprite = uitest::MakeImage(root, "Sprite", At(150, 10, 80, 40));
    sprite.sprite = rt::Sprite::Whole(halves);

    // An 8 × 8 frame: a 2-pixel yellow border round a dark centre, drawn 4 px thick.
    std::vector<Color32> frame(64, kDark);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (x < 2 || y < 2 || x > 5 || y > 5)
                frame[y * 8 + x] = kYellow;
    auto& panel = uitest::MakeImage(root, "Panel", At(240, 10, 70, 60));
    panel.sprite = rt::Sprite::Whole(rt::Texture::FromPixels(8, 8, frame));
    panel.type = rt::ImageType::Sliced;
    // The border is given in pixels of the picture and multiplied by borderScale: 2 * 2 = 4 px on
    // screen. From the panel's left edge at 240, x = 242 is still yellow and x = 246 already dark.
    panel.border = {2, 2, 2, 2};
    panel.borderScale = 2;

    auto& raw = scene.CreateObject("Raw", &root).AddComponent<rt::RawImage>();
    uitest::Place(raw.object(), At(10, 60, 40, 20));
    raw.texture = halves;
    raw.uvRect = {0.5f, 0, 0.5f, 1}; // the blue half only

    // The centre is 100 left of and 10 above the screen's, so at (60, 130). Turned by 45 degrees,
    // the square is a diamond reaching 15 * 1.41, about 21 px, along each axis. The probe at (47,
    // 117) is 13 + 13 = 26 away along the axes and so outside, though an unturned square would
    // cover it.
    auto& turned = uitest::MakeImage(root, "Turned", uitest::Square({-100, 10}, 30), kGreen.ToColor());
    turned.object().transform().SetLocalRotation(45);

    auto& disabled = uitest::MakeImage(root, "Disabled", At(280, 200, 30, 30));
    // The button tints the image on its own object. The probed colour fits a grey near 200 at half
    // alpha: (200 + 11) / 2 is about 105, and (200 + 64) / 2 = 132.
    disabled.object().AddComponent<rt::Button>().interactable = false;

    auto& label = scene.CreateObject("Label", &root).AddComponent<rt::TextLabel>();
    uitest::Place(label.object(), At(10, 180, 150, 40));
    label.text = "Level 3";
    label.fontSize = 24;
    label.alignment = rt::TextAlignment::MiddleCenter;
    auto& cjk = scene.CreateObject("Satiety", &root).AddComponent<rt::TextLabel>();
    uitest::Place(cjk.object(), At(170, 140, 140, 40));
    cjk.text = "饱腹: 35/100";
    cjk.fontSize = 20;
    cjk.outlineWidth = 1;

    // A 2 × 2-unit world canvas at the origin, seen by the camera: 48 × 48 pixels
    // round the screen centre (160, 120).
    auto& world = scene.CreateObject("World");
    world.AddComponent<rt::Canvas>().renderMode = rt::CanvasRenderMode::WorldSpace;
    rt::RectTransform::On(world).SetSizeDelta({2, 2});
    // Anchors from 0 to 1 with no size added make the image fill its canvas, whatever size that
    // has.
    auto& worldFill =
        uitest::MakeImage(world, "WorldFill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}}, kYellow.ToColor());
    // Corner 0 is the bottom left and corner 2 the top right. With 24 px a unit, the corner at (1,
    // 1) lands at 160 + 24 = 184 and 120 + 24 = 144. Both are read before the first Step, so they
    // do not rely on a drawn frame.
    EXPECT_EQ(worldFill.rectTransform().WorldCorners()[0], rt::Vec3(-1, -1, 0)) << "world units";
    EXPECT_EQ(worldFill.rectTransform().ScreenCorners()[2], Vec2(184, 144)) << "through the camera";

    driver.Step(2);
    auto shot = driver.Capture();
    ASSERT_TRUE(shot);
    // Probes come in pairs where an edge matters, one just inside and one just outside. The world
    // canvas ends at x = 184, so 183 is yellow and 186 is background.
    const struct {
        const char* what;
        int x, y;
        Color32 color;
    } probes[] = {
        {"red image", 40, 30, kRed},
        {"outside it", 5, 5, kBack},
        {"half-alpha group over the background", 110, 30, {133, 145, 160}},
        {"sprite's left half", 170, 30, kGreen},
        {"sprite's right half", 210, 30, kBlue},
        {"sliced corner", 241, 11, kYellow},
        {"sliced top edge", 275, 67, kYellow},
        {"sliced left edge", 242, 40, kYellow},
        {"sliced centre", 275, 40, kDark},
        {"inside the border but past 4 px", 246, 40, kDark},
        {"raw image's uv half", 30, 70, kBlue},
        {"turned square's centre", 60, 130, kGreen},
        {"turned square's bounding corner is empty", 47, 117, kBack},
        {"disabled tint at half alpha", 295, 215, {105, 117, 132}},
        {"world canvas centre", 160, 120, kYellow},
        {"world canvas edge", 183, 120, kYellow},
        {"past the world canvas", 186, 120, kBack},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(Near(shot->GetPixel32(p.x, p.y), p.color))
            << p.what << ": (" << p.x << ", " << p.y << ") is " << Text(shot->GetPixel32(p.x, p.y))
            << ", wanted " << Text(p.color);

    // Text: ink inside the labels' boxes, none around them.
    EXPECT_GT(BrightPixels(*shot, 10, 180, 160, 220), 40) << "Level 3";
    // The label's box ends at y = 220; the strip checked starts 2 px above it.
    EXPECT_EQ(BrightPixels(*shot, 0, 222, 160, 240), 0);
    EXPECT_GT(BrightPixels(*shot, 170, 140, 310, 180), 40) << "the Chinese label";
}

// A picture of four rows (red, green, blue, yellow from the bottom), two pixels
// wide, sliced into an 40 x 80 rect whose columns always meet (1 + 1 of 2). Borders
// that meet or overlap leave no middle in the picture: the middle is stretched from
// the pixel at their seam, never left empty.
TEST(UIScreenshotTest, SlicedPicturesFillTheirRectWhateverTheBorders) {
    const Color32 kYellowRow{255, 255, 0};
    // Heights are screen pixels, and the rect runs from y = 20 to 100. With borders of 2 rows at
    // scale 5, each border is 10 px: red to 25, green to 30, then the stretched middle, blue from
    // 90 and yellow from 95. At scale 40 the borders would need 80 + 80 px, so they shrink to 40
    // each and every row gets 20 px. With only a top border, red and green share the 70 px below
    // it.
    const struct Case {
        const char* what;
        float bottom, top, borderScale;
        struct Probe {
            int y;
            Color32 color;
        } probes[4];
    } cases[] = {
        {"borders that meet", 2, 2, 5, {{22, kRed}, {27, kGreen}, {60, kBlue}, {98, kYellowRow}}},
        {"borders that overlap", 3, 3, 5, {{22, kRed}, {60, kBlue}, {88, kBlue}, {98, kYellowRow}}},
        {"no borders", 0, 0, 5, {{30, kRed}, {50, kGreen}, {70, kBlue}, {90, kYellowRow}}},
        {"one border zero", 0, 2, 5, {{30, kRed}, {80, kGreen}, {92, kBlue}, {98, kYellowRow}}},
        {"borders taller than the rect", 2, 2, 40, {{30, kRed}, {50, kGreen}, {70, kBlue}, {90, kYellowRow}}},
    };
    std::vector<Color32> rows;
    for (Color32 c : {kRed, kGreen, kBlue, kYellowRow})
        rows.insert(rows.end(), {c, c});
    // Rows are listed from the bottom up, so red is the lowest one, as in the probes.
    auto picture = rt::Texture::FromPixels(2, 4, rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::HeadlessOptions options;
        options.screenWidth = 80;
        options.screenHeight = 120;
        options.render = true;
        // A new driver for each case gives it an empty scene; only the picture is shared.
        rt::HeadlessDriver driver(options);
        auto& camObject = driver.scene().CreateObject("Camera");
        camObject.SetTag(rt::Camera::kMainTag);
        camObject.AddComponent<rt::Camera>().backgroundColor = kBack.ToColor();
        auto& canvas = uitest::MakeCanvas(driver.scene(), "Canvas");
        auto& image = uitest::MakeImage(canvas.object(), "Sliced", At(20, 20, 40, 80));
        image.sprite = rt::Sprite::Whole(picture);
        image.type = rt::ImageType::Sliced;
        // Left and right are 1 of the picture's 2 columns, so no column is left for the middle.
        // They are 0 only when both vertical borders are 0, which keeps that case free of borders
        // altogether.
        image.border = {c.bottom > 0 || c.top > 0 ? 1.0f : 0.0f, c.bottom,
                        c.bottom > 0 || c.top > 0 ? 1.0f : 0.0f, c.top};
        image.borderScale = c.borderScale;
        driver.Step(2);
        auto shot = driver.Capture();
        ASSERT_TRUE(shot);
        // The wider tolerance of 40 allows some blending between rows, yet cannot confuse them,
        // because two row colours differ by 255 in at least one channel. An unfilled middle would
        // show the background and fail as well.
        for (const auto& p : c.probes)
            for (int x : {22, 40, 57}) // the left edge, the middle and the right edge
                EXPECT_TRUE(Near(shot->GetPixel32(x, p.y), p.color, 40))
                    << "(" << x << ", " << p.y << ") is " << Text(shot->GetPixel32(x, p.y)) << ", wanted "
                    << Text(p.color);
    }
}

} // namespace
