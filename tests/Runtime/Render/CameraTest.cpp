/*
 * Checks how rt::Camera turns screen points into world points and back, which aspect ratio it
 * reports and which camera counts as the main one. A table of cases drives the orthographic
 * conversion in both directions; separate tests cover a render target, perspective and the lookup
 * by tag. Screen size and camera lookup go through static calls, so each test first creates an
 * rt::Host of its own.
 */
#include "Runtime/Render/Camera.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/RenderTexture.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs one screen point with one world point, and both directions must agree on it.
// World z is the camera's z plus the screen point's z. In viewportEdge the view is 640 pixels wide
// at 72 pixels a unit, so its left edge lies 320 / 72 = 40/9 units left of the camera.
struct ConversionCase {
    const char* name;
    int screenW, screenH;
    float size;
    rt::Vec3 cameraAt;
    rt::Rect viewport;
    rt::Vec3 screen; // z: distance in front of the camera
    rt::Vec3 world;
};

class CameraConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CameraConversion, ScreenToWorldAndBack) {
    const ConversionCase& c = GetParam();
    rt::Host host;
    rt::Screen::SetSize(c.screenW, c.screenH);
    auto& o = host.scene().CreateObject("cam");
    o.transform().SetPosition(c.cameraAt);
    auto& cam = o.AddComponent<rt::Camera>();
    cam.orthographicSize = c.size;
    cam.viewport = c.viewport;

    rt::Vec3 w = cam.ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-4f);
    EXPECT_NEAR(w.y, c.world.y, 1e-4f);
    EXPECT_NEAR(w.z, c.world.z, 1e-4f);
    // Starts from the table's world point, not from w, so two conversions wrong in opposite ways
    // cannot cancel out.
    rt::Vec3 s = cam.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
}

// 1280x720 at size 5: 72 pixels a unit; the origin of the screen is bottom-left.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversion,
    ::testing::Values(
        ConversionCase{"centre", 1280, 720, 5, {0, 0, -10}, {0, 0, 1, 1}, {640, 360, 10}, {0, 0, 0}},
        ConversionCase{
            "bottomLeft", 1280, 720, 5, {0, 0, -10}, {0, 0, 1, 1}, {0, 0, 10}, {-80.0f / 9, -5, 0}},
        ConversionCase{
            "topRight", 1280, 720, 5, {0, 0, -10}, {0, 0, 1, 1}, {1280, 720, 10}, {80.0f / 9, 5, 0}},
        ConversionCase{"movedCamera", 1280, 720, 5, {3, -2, -10}, {0, 0, 1, 1}, {712, 432, 0}, {4, -1, -10}},
        ConversionCase{"portrait", 720, 1280, 8, {0, 0, -10}, {0, 0, 1, 1}, {0, 1280, 10}, {-4.5f, 8, 0}},
        ConversionCase{"square", 500, 500, 2.5f, {1, 1, 0}, {0, 0, 1, 1}, {100, 400, 1}, {-0.5f, 2.5f, 1}},
        ConversionCase{
            "rightHalfViewport", 1280, 720, 5, {0, 0, -10}, {0.5f, 0, 0.5f, 1}, {960, 360, 10}, {0, 0, 0}},
        ConversionCase{"viewportEdge",
                       1280,
                       720,
                       5,
                       {0, 0, -10},
                       {0.5f, 0, 0.5f, 1},
                       {640, 0, 10},
                       {-40.0f / 9, -5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, AspectFollowsTargetTextureAndViewport) {
    rt::Host host;
    rt::Screen::SetSize(1280, 720);
    auto& cam = host.scene().CreateObject("cam").AddComponent<rt::Camera>();
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
    cam.viewport = {0, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(cam.aspect(), 640.0f / 720.0f);
    cam.viewport = {0, 0, 1, 1};
    // The viewport is whole again by now, so the ratio is the texture's 150 / 100 alone.
    cam.targetTexture = rt::RenderTexture::Create(150, 100);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.5f);
    // Screen points of a camera with a target are the target's pixels.
    rt::Vec3 corner = cam.WorldToScreenPoint({7.5f, 5, 0});
    // No orthographicSize is set here, so (7.5, 5) hits the corner only while the default is 5:
    // half height 5, half width 5 * 1.5 = 7.5.
    EXPECT_NEAR(corner.x, 150, 1e-3f);
    EXPECT_NEAR(corner.y, 100, 1e-3f);
}

TEST(Camera, PerspectiveScalesWithDistance) {
    rt::Host host;
    rt::Screen::SetSize(800, 800);
    auto& o = host.scene().CreateObject("cam");
    o.transform().SetPosition(rt::Vec3(0, 0, -10));
    auto& cam = o.AddComponent<rt::Camera>();
    cam.orthographic = false;
    cam.fieldOfView = 90; // half height equals the distance
    rt::Vec3 top = cam.ScreenToWorldPoint({400, 800, 10});
    EXPECT_NEAR(top.y, 10, 1e-4f);
    rt::Vec3 s = cam.WorldToScreenPoint({5, 0, 10}); // 20 in front: half height 20
    // The screen is square, so the half width is 20 too: 5 / 20 of 400 pixels right of the centre
    // gives 500.
    EXPECT_NEAR(s.x, 400 + 400 * 5.0f / 20, 1e-3f);
}

TEST(Camera, MainIsTheFirstEnabledTaggedCamera) {
    rt::Host host;
    EXPECT_EQ(rt::Camera::Main(), nullptr);
    EXPECT_EQ(rt::Camera::MainOrFirst(), nullptr);
    auto& plain = host.scene().CreateObject("plain").AddComponent<rt::Camera>();
    EXPECT_EQ(rt::Camera::Main(), nullptr);
    EXPECT_EQ(rt::Camera::MainOrFirst(), &plain);

    auto& off = host.scene().CreateObject("off");
    off.SetTag(rt::Camera::kMainTag);
    off.AddComponent<rt::Camera>().SetEnabled(false);
    auto& hidden = host.scene().CreateObject("hidden");
    hidden.SetTag(rt::Camera::kMainTag);
    hidden.AddComponent<rt::Camera>();
    hidden.SetActive(false);
    auto& main = host.scene().CreateObject("main");
    main.SetTag(rt::Camera::kMainTag);
    auto& cam = main.AddComponent<rt::Camera>();
    // The objects off and hidden carry the tag and were created earlier, so they would win if a
    // disabled component or an inactive object still counted.
    EXPECT_EQ(rt::Camera::Main(), &cam);
    EXPECT_EQ(rt::Camera::First(), &plain);
}

} // namespace
