/*
 * Checks a lens on the user interface: a second camera draws the part of the world under a
 * rectangle into a texture, and the rectangle's raw image shows it enlarged. The tests create a
 * lens with MakeLens and then run a frame, since the camera's view and the texture are brought up
 * to date during frames. After that they read the camera, the texture and the image. Tests that
 * loop over cases destroy the lens and run another frame before the next one.
 */
#include "Script/Event/MagnifyArea.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/Render/RenderTexture.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasScaler.h"
#include "Runtime/UI/RawImage.h"
#include "Runtime/UI/RectTransform.h"

#include <gtest/gtest.h>

namespace {

// A 1280 x 720 screen, the main camera at the origin (orthographic, size 5) and a
// lens on an overlay canvas.
class MagnifyAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is shared by the whole process, so each test sets it again. The pixel
        // sums below depend on it.
        rt::Screen::SetSize(1280, 720);
        auto& cam = host.scene().CreateObject("Main Camera");
        cam.SetTag(rt::Camera::kMainTag);
        cam.transform().SetPosition(rt::Vec3{0, 0, -10});
        main = &cam.AddComponent<rt::Camera>();
        main->orthographicSize = 5;
        main->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
        canvasObject = &host.scene().CreateObject("Canvas");
        canvasObject->AddComponent<rt::Canvas>();
        scaler = &canvasObject->AddComponent<rt::CanvasScaler>();
    }

    // The raw image is added before the lens, because the lens hands its texture to the image on
    // the same object.
    game::MagnifyArea& MakeLens(rt::Vec2 size, rt::Vec2 offset = {}, float magnification = 2) {
        auto& o = host.scene().CreateObject("Lens", canvasObject);
        auto& rect = rt::RectTransform::On(o);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
        o.AddComponent<rt::RawImage>();
        return o.AddConfigured<game::MagnifyArea>(
            [&](game::MagnifyArea& m) { m.magnification = magnification; });
    }

    rt::Host host;
    rt::Camera* main = nullptr;
    rt::SceneObject* canvasObject = nullptr;
    rt::CanvasScaler* scaler = nullptr;
};

TEST_F(MagnifyAreaTest, ASecondCameraIntoATextureOfTheRectanglesPixelSize) {
    struct Case {
        rt::Vec2 size;
        int w, h;
    };
    // A half pixel is rounded to the even neighbour: 150.5 becomes 150 and 99.5 becomes 100. An
    // empty rectangle still gets a texture of 1 x 1.
    for (const Case& c : {Case{{150.5f, 99.5f}, 150, 100}, Case{{0, 0}, 1, 1}, Case{{64, 32}, 64, 32}}) {
        SCOPED_TRACE(c.w);
        game::MagnifyArea& m = MakeLens(c.size);
        host.Frame(0.02f);
        rt::Camera* camera = m.MagnifyCamera();
        ASSERT_TRUE(camera);
        EXPECT_EQ(camera->object().name(), "MagnifyCamera");
        const auto& texture = m.RenderTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->name(), "MagnifyRT");
        EXPECT_EQ(texture->width(), c.w);
        EXPECT_EQ(texture->height(), c.h);
        EXPECT_EQ(camera->targetTexture, texture);
        EXPECT_EQ(m.GetComponent<rt::RawImage>()->renderTexture, texture);
        EXPECT_EQ(camera->backgroundColor, main->backgroundColor) << "copied from the source";
        host.scene().DestroyImmediate(m.object());
        host.Frame(0.02f);
    }
}

TEST_F(MagnifyAreaTest, TheFactorZoomsTheSourceView) {
    struct Case {
        bool orthographic;
        float magnification;
        float expected; // orthographic size or field of view
    };
    // The source's value is divided by the factor: 5 / 2 = 2.5 and 60 / 2 = 30. A factor of 0
    // counts as 0.0001, so 5 / 0.0001 = 50000. The field of view is kept between 1 and 179
    // degrees: 60 / 0.25 = 240 ends at 179 and 60 / 100 = 0.6 at 1.
    const Case cases[] = {
        {true, 2, 2.5f}, {true, 0, 50000}, {false, 0.25f, 179}, {false, 2, 30}, {false, 100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magnification);
        main->orthographic = c.orthographic;
        main->fieldOfView = 60;
        game::MagnifyArea& m = MakeLens({100, 100}, {}, c.magnification);
        host.Frame(0.02f);
        const rt::Camera& camera = *m.MagnifyCamera();
        EXPECT_FLOAT_EQ(c.orthographic ? camera.orthographicSize : camera.fieldOfView, c.expected);
        host.scene().DestroyImmediate(m.object());
        host.Frame(0.02f);
    }
}

TEST_F(MagnifyAreaTest, ItLooksAtTheWorldUnderTheRectangle) {
    // 320 pixels right of the centre: a view 10 units tall over 720 pixels.
    game::MagnifyArea& m = MakeLens({100, 100}, {320, -72});
    host.Frame(0.02f);
    rt::Vec3 p = m.MagnifyCamera()->transform().position();
    // 320 * 10 / 720 is about 4.44 units to the right, and -72 pixels are one unit down. The depth
    // is taken over from the main camera.
    EXPECT_NEAR(p.x, 320 * 10.0f / 720, 1e-3f);
    EXPECT_NEAR(p.y, -1, 1e-3f);
    EXPECT_FLOAT_EQ(p.z, -10);
    main->transform().SetPosition(rt::Vec3{5, 0, -10});
    host.Frame(0.02f);
    EXPECT_NEAR(m.MagnifyCamera()->transform().position().x, 5 + 320 * 10.0f / 720, 1e-3f) << "it follows";
}

TEST_F(MagnifyAreaTest, AResizedRectangleGetsOneNewTexture) {
    game::MagnifyArea& m = MakeLens({100, 50});
    host.Frame(0.02f);
    // Held weakly, so that the test itself does not keep the old texture alive. The check for
    // expiry then shows that the lens, its camera and the image have all let go of it.
    std::weak_ptr<rt::RenderTexture> first = m.RenderTexture();
    host.Frame(0.02f);
    EXPECT_EQ(m.RenderTexture(), first.lock()) << "kept while the size holds";
    m.GetComponent<rt::RectTransform>()->SetSizeDelta({200, 80});
    host.Frame(0.02f);
    auto second = m.RenderTexture();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width(), 200);
    EXPECT_EQ(second->height(), 80);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(m.GetComponent<rt::RawImage>()->renderTexture, second);
    host.Frame(0.02f);
    EXPECT_EQ(m.RenderTexture(), second);

    // With the screen's scale, the rectangle's pixels follow the canvas.
    scaler->scaleMode = rt::CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    host.Frame(0.02f);
    // Two frames give both the scaler and the lens time to act, whichever of them runs first
    // within a frame.
    host.Frame(0.02f);
    // The canvas scale is 1280 / 1920 = 2/3, and 720 / 1080 gives the same, so 200 units become
    // 133.3 pixels, rounded to 133.
    EXPECT_EQ(m.RenderTexture()->width(), 133);
}

TEST_F(MagnifyAreaTest, DisablingReleasesAndDestroyingRemovesTheCamera) {
    game::MagnifyArea& m = MakeLens({100, 100});
    host.Frame(0.02f);
    // The camera sits on an object of its own. This reference turns empty when that object is
    // destroyed, which the last check relies on.
    rt::Ref<rt::SceneObject> camera = &m.MagnifyCamera()->object();
    m.SetEnabled(false);
    // No frame has run since the lens was disabled, so the texture must be released by the
    // disabling itself. The camera object stays and is only switched off.
    EXPECT_FALSE(m.RenderTexture());
    EXPECT_FALSE(m.MagnifyCamera()->enabled());
    m.SetEnabled(true);
    host.Frame(0.02f);
    EXPECT_TRUE(m.RenderTexture()) << "made again on the next late frame";
    EXPECT_TRUE(m.MagnifyCamera()->enabled());
    rt::Destroy(m.object());
    host.Frame(0.02f);
    EXPECT_FALSE(camera);
}

} // namespace
