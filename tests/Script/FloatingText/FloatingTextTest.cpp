/*
 * Follows one floating text from the call that shows it until it switches itself off, and checks
 * alpha, scale and position on the way. MakeText puts a text on the stage's canvas and resets it,
 * a frame is run, and then a Show call starts the animation. The placement cases turn a world
 * point into canvas units for several screens and cameras. The last tests cover a missing camera
 * and a style asked about an unknown type.
 */
#include "Script/FloatingText/FloatingText.h"

#include "Runtime/Core/Log.h"
#include "Runtime/UI/CanvasScaler.h"
#include "Script/FloatingText/FloatingTextStyle.h"
#include "tests/Script/FloatingText/FloatingTextStage.h"

#include <gtest/gtest.h>

namespace {

using fttest::Alpha;
using fttest::Place;
using fttest::Scale;

// Durations that a frame of 1/16 s divides exactly, so every phase ends on a
// known frame: fade-in 4 frames, hold 16, fade-out 8.
std::shared_ptr<game::FloatingTextStyle> ExactStyle() {
    auto s = std::make_shared<game::FloatingTextStyle>();
    s->fadeInDuration = 0.25f;
    s->displayDuration = 1;
    s->fadeOutDuration = 0.5f;
    return s;
}
// A power of two, so that the frame times add up without rounding and a phase can't end a frame
// early or late.
constexpr float kStep = 1.0f / 16;

game::FloatingText& MakeText(fttest::Stage& stage, std::shared_ptr<game::FloatingTextStyle> style) {
    rt::SceneObject* o = rt::Instantiate(*fttest::TextTemplate(std::move(style)), stage.canvas->object());
    auto* text = o->GetComponent<game::FloatingText>();
    text->ResetText(); // as the manager hands it out
    return *text;
}

TEST(FloatingTextTest, GrowsInHoldsAndFadesOutRisingAllTheWay) {
    fttest::Stage stage;
    auto& text = MakeText(stage, ExactStyle());
    stage.host.Frame(kStep);
    // The call already takes the first step of the animation, with the 1/16 s of the frame before
    // it. Frame n of the table is therefore n + 1 steps in, and the fade-in of 4 steps is done at
    // frame 3.
    text.ShowScore(15, {0, 0, 0}, 1.2f);
    EXPECT_EQ(text.textComponent->text, "+15");

    // Ease-in-out at a quarter is 0.15625; the rise is in canvas units above the start.
    struct Row {
        int frame; // frames after the call; 0 = the call itself
        float alpha, scale, rise;
    };
    // The easing is 3t² - 2t³: a quarter gives 0.1875 - 0.03125 = 0.15625, an eighth gives
    // 0.04296875. Fade-in eases all three values. In the fade-out only scale and rise are eased,
    // while alpha falls evenly, so an eighth leaves 0.875. The rise is 30 in the fade-in and 70
    // more in the fade-out, with a rest during the hold.
    const Row rows[] = {
        {0, 0.15625f, 1.2f * (0.5f + 0.5f * 0.15625f), 30 * 0.15625f},        // fade-in, a quarter
        {1, 0.5f, 1.2f * 0.75f, 15},                                          // fade-in, half
        {3, 1, 1.2f, 30},                                                     // fade-in done
        {10, 1, 1.2f, 30},                                                    // hold
        {20, 0.875f, 1.2f * (1 - 0.7f * 0.04296875f), 30 + 70 * 0.04296875f}, // fade-out, an eighth
        {23, 0.5f, 1.2f * 0.65f, 65},                                         // fade-out, half
        {27, 0, 1.2f * 0.3f, 100},                                            // fade-out done
    };
    int frame = 0;
    for (const Row& r : rows) {
        // The counter runs on from row to row, so the rows have to be in ascending order of frame.
        for (; frame < r.frame; ++frame)
            stage.host.Frame(kStep);
        ASSERT_TRUE(text.object().activeSelf()) << "frame " << r.frame;
        EXPECT_NEAR(Alpha(text), r.alpha, 1e-4f) << "frame " << r.frame;
        EXPECT_NEAR(Scale(text), r.scale, 1e-4f) << "frame " << r.frame;
        EXPECT_NEAR(Place(text).y, r.rise, 1e-3f) << "frame " << r.frame;
        EXPECT_NEAR(Place(text).x, 0, 1e-4f);
    }
    // At frame 27 the text is fully transparent but still active; switching off takes one more
    // frame.
    stage.host.Frame(kStep);
    EXPECT_FALSE(text.object().activeSelf()) << "it switches itself off after the fade-out";
    EXPECT_FALSE(text.IsAnimating());
}

TEST(FloatingTextTest, SwitchesForRisingAndShrinking) {
    struct Row {
        bool sync, shrink;
        float riseAtHalfFadeOut, scaleAtHalfFadeOut;
    };
    // Both rows are read halfway through the fade-out. There the full rise is 30 + 70 / 2 = 65 and
    // the shrink factor is 1 - 0.7 / 2 = 0.65. A switch turned off leaves the rise at 0 or the
    // scale at 1.2, and alpha is 0.5 either way.
    for (const Row& r : {Row{false, true, 0, 1.2f * 0.65f}, Row{true, false, 65, 1.2f}}) {
        fttest::Stage stage;
        auto style = ExactStyle();
        style->enableSyncMovement = r.sync;
        style->enableFadeOutScale = r.shrink;
        auto& text = MakeText(stage, style);
        stage.host.Frame(kStep);
        text.ShowScore(1, {0, 0, 0}, 1.2f);
        for (int i = 0; i < 23; ++i)
            stage.host.Frame(kStep);
        EXPECT_NEAR(Alpha(text), 0.5f, 1e-4f);
        EXPECT_NEAR(Place(text).y, r.riseAtHalfFadeOut, 1e-3f) << "sync " << r.sync;
        EXPECT_NEAR(Scale(text), r.scaleAtHalfFadeOut, 1e-4f) << "shrink " << r.shrink;
    }
}

struct PlacementCase {
    const char* name;
    int width, height;
    bool scaler; // scales with the screen from 1280 x 720
    rt::Vec3 cameraAt;
    rt::Vec2 canvasPoint; // where the world point (2, 1) lands
};

class FloatingTextPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FloatingTextPlacement, PutsAWorldPointOnTheCanvas) {
    const PlacementCase& c = GetParam();
    fttest::Stage stage(c.width, c.height);
    stage.camera->transform().SetPosition(c.cameraAt);
    if (c.scaler) {
        auto& scaler = stage.canvas->object().AddComponent<rt::CanvasScaler>();
        scaler.scaleMode = rt::CanvasScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1280, 720};
        // Both sides grow by 1.5 from 1280 x 720 to 1920 x 1080, so the match value doesn't affect
        // the result: pixel (216, 108) becomes canvas point (144, 72).
        scaler.matchWidthOrHeight = 0.5f;
    }
    auto style = ExactStyle();
    style->enableSyncMovement = false; // stays where it was put
    auto& text = MakeText(stage, style);
    stage.host.Frame(kStep);
    text.ShowText("Level Up", rt::Color::White(), {2, 1, 0}, 1);
    // Only the screen height sets the scale: 1280 pixels over 10 units are 128 a unit, so portrait
    // gives (256, 128). With the camera at (1, -1) the point is (1, 2) away from it, which gives
    // (72, 144).
    EXPECT_NEAR(Place(text).x, c.canvasPoint.x, 1e-2f);
    EXPECT_NEAR(Place(text).y, c.canvasPoint.y, 1e-2f);
    stage.host.Frame(kStep);
    EXPECT_NEAR(Place(text).x, c.canvasPoint.x, 1e-2f) << "layout keeps the placement";
}

// A camera of half-height 5 on 720 pixels shows 72 pixels a unit; on 1080, 108.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatingTextPlacement,
    ::testing::Values(PlacementCase{"hd", 1280, 720, false, {0, 0, -10}, {144, 72}},
                      PlacementCase{"fullHd", 1920, 1080, false, {0, 0, -10}, {216, 108}},
                      PlacementCase{"fullHdScaledCanvas", 1920, 1080, true, {0, 0, -10}, {144, 72}},
                      PlacementCase{"portrait", 720, 1280, false, {0, 0, -10}, {256, 128}},
                      PlacementCase{"movedCamera", 1280, 720, false, {1, -1, -10}, {72, 144}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatingTextTest, WithoutACameraItLogsAndStaysInvisible) {
    fttest::Stage stage(1280, 720, false);
    rt::LogCapture log;
    auto& text = MakeText(stage, nullptr);
    stage.host.Frame(0.02f);
    text.ShowSatiety(-5, {0, 0, 0}, 1);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Error, "FloatingText: 未找到摄像机，无法转换世界坐标！"));
    // The plus sign is put before the number whatever its sign. Text and colour are set even
    // though the placement fails.
    EXPECT_EQ(text.textComponent->text, "+-5");
    EXPECT_EQ(text.textComponent->color, (rt::Color{0, 1, 0, 1})) << "the satiety colour without a style";
    stage.host.Frame(0.02f);
    EXPECT_EQ(Scale(text), 0);
    EXPECT_FALSE(text.IsAnimating());
}

TEST(FloatingTextStyleTest, ValuesOutsideTheTypesGetNeutralAnswers) {
    const game::FloatingTextStyle style;
    // 7 matches none of the types, so each getter has to fall back to a default of its own.
    const auto other = static_cast<game::FloatingTextType>(7);
    EXPECT_EQ(style.GetColor(other), rt::Color::White());
    EXPECT_EQ(style.GetScaleMultiplier(other), 1);
    EXPECT_EQ(style.GetOffset(other), rt::Vec3{});
    EXPECT_EQ(style.GetRandomOffsetRange(other), 0.5f);
    EXPECT_EQ(style.GetDisplayDelay(other), 0);
    // Custom is a known type and not a fallback: it shares the score text's offset and has no
    // delay.
    EXPECT_EQ(style.GetOffset(game::FloatingTextType::Custom), style.scoreOffsetFromPlayer);
    EXPECT_EQ(style.GetDisplayDelay(game::FloatingTextType::Custom), 0);
}

} // namespace
