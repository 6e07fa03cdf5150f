/*
 * Draws laid-out text through a software renderer and judges the result by the pixels read back
 * and by the text cache's counters. The fixture holds one style that both Layout and Draw read at
 * the moment of the call, so a test may lay text out once and then draw it with different paint.
 * Pixel tests look at the ink's colour and bounds; cache tests follow how many runs had to be
 * rasterised. Textures depend on the renderer, which sets the order of teardown.
 */
#include "Runtime/UI/Text/TextRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

// A software renderer on a surface, read back pixel by pixel: no window needed.
class Canvas final {
public:
    // The renderer draws into the surface, so the surface must exist first. Members are
    // initialised in declaration order, so surface_ has to stay declared above renderer_.
    Canvas(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
    // The reverse of construction: the renderer still refers to the surface, so it goes first.
    ~Canvas() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Renderer* renderer() const { return renderer_; }
    void Clear() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // The vector is packed without padding, hence a row pitch of width * 4 bytes. The pixel at x,
    // y is therefore at y * width + x.
    std::vector<Uint32> Read() const {
        std::vector<Uint32> pixels(surface_->w * surface_->h);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), surface_->w * 4);
        return pixels;
    }
    int Count(const std::function<bool(Rgb)>& match) const {
        int n = 0;
        for (Uint32 p : Read())
            n += match(Split(p));
        return n;
    }
    // Bounds of every pixel that is not black: {x, y, width, height}.
    SDL_Rect Ink() const {
        const std::vector<Uint32> pixels = Read();
        // The minimums start past the far edges and the maximums at -1, so the first inked pixel
        // sets all four. If there is none, x1 stays -1 and the result is an empty rectangle.
        int x0 = surface_->w, y0 = surface_->h, x1 = -1, y1 = -1;
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x)
                if ((pixels[y * surface_->w + x] & 0xFFFFFF) != 0) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        // Both ends are inclusive, hence the + 1: ink in columns 3 to 5 is 3 wide.
        return x1 < 0 ? SDL_Rect{} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    static Rgb Split(Uint32 p) { return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)}; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        canvas = std::make_unique<Canvas>(320, 80);
        canvas->Clear();
        style.size = 24;
        style.alignment = rt::TextAlignment::MiddleCenter;
    }
    // Order matters here. Destroying a renderer also frees its textures, so the text renderer must
    // let go of its own before the canvas goes, and SDL is shut down last.
    void TearDown() override {
        text.ReleaseTextures();
        canvas.reset();
        SDL_Quit();
    }
    // Uses the style as it is now, so alignment and size must be set before this call.
    rt::TextLayout Layout(std::string_view s) { return rt::TextLayout::Build(fonts, s, style, {320, 80}); }
    // Takes the current style for paint, which may have changed since the layout was built.
    void Draw(const rt::TextLayout& layout, rt::TextDrawOptions options = {}) {
        text.Draw(canvas->renderer(), layout, style, box, options);
    }
    std::uint64_t rasterised() const { return text.cache().stats().rasterisations; }

    rt::FontLibrary fonts;
    // Constructed from fonts, so fonts must be declared before it.
    rt::TextRenderer text{fonts};
    std::unique_ptr<Canvas> canvas;
    rt::TextStyle style;
    const rt::Rect box{0, 0, 320, 80};
};

// The three tests exclude one another. The thresholds skip faint edge pixels and blends of two
// paints, so the counts reflect solid colour only.
static bool Reddish(Rgb c) { return c.r > 128 && c.g < 64 && c.b < 64; }
static bool Greenish(Rgb c) { return c.g > 128 && c.r < 64 && c.b < 64; }
static bool Bluish(Rgb c) { return c.b > 128 && c.r < 64 && c.g < 64; }

TEST_F(TextRendererTest, ChineseLabelDrawsTintedPixelsInsideItsLayout) {
    style.color = rt::Color(1, 0, 0);
    const rt::TextLayout layout = Layout("饱腹: 35/100");
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_GT(layout.size().x, 0);
    EXPECT_GT(layout.size().y, 0);
    Draw(layout);
    EXPECT_GT(canvas->Count(Reddish), 50);
    const SDL_Rect ink = canvas->Ink();
    const rt::Rect& b = layout.bounds();
    // One pixel of slack on each side allows for glyph edges that fall between whole pixels.
    EXPECT_GE(ink.x, b.x - 1);
    EXPECT_GE(ink.y, b.y - 1);
    EXPECT_LE(ink.x + ink.w, b.xMax() + 1);
    EXPECT_LE(ink.y + ink.h, b.yMax() + 1);
    // Guards against a drawing that stays inside the bounds only because most of the text is
    // missing.
    EXPECT_GT(ink.w, b.width / 2);
}

TEST_F(TextRendererTest, RightAlignedInkEndsAtTheBoxEdge) {
    style.alignment = rt::TextAlignment::MiddleRight;
    Draw(Layout("Avoid bigger fish 生命"));
    const SDL_Rect ink = canvas->Ink();
    // The last glyph may leave a little empty space on its right, so the ink may stop up to 4 px
    // short of the edge at 320 but must not pass it.
    EXPECT_GE(ink.x + ink.w, 316);
    EXPECT_LE(ink.x + ink.w, 320);
}

struct PaintCase {
    const char* name;
    bool outline;
    bool shadow;
};

class TextPaintTest : public TextRendererTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(TextPaintTest, OutlineAndShadowShowInTheirColours) {
    const PaintCase c = GetParam();
    style.color = rt::Color(1, 0, 0);
    style.outline = {c.outline, rt::Color(0, 1, 0), 2};
    style.shadow = {c.shadow, rt::Color(0, 0, 1), {4, 4}};
    Draw(Layout("盲盒 Level Up"));
    EXPECT_GT(canvas->Count(Reddish), 20);
    // Comparing with the flag checks both directions: the colour must show when the effect is on
    // and must be nearly absent when it is off.
    EXPECT_EQ(canvas->Count(Greenish) > 20, c.outline);
    EXPECT_EQ(canvas->Count(Bluish) > 20, c.shadow);
}

INSTANTIATE_TEST_SUITE_P(Paint, TextPaintTest,
                         ::testing::Values(PaintCase{"FillOnly", false, false},
                                           PaintCase{"Outline", true, false},
                                           PaintCase{"Shadow", false, true},
                                           PaintCase{"OutlineAndShadow", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextRendererTest, OutlineWidensTheInkByItsWidthOnEachSide) {
    const rt::TextLayout layout = Layout("生命");
    Draw(layout);
    const SDL_Rect plain = canvas->Ink();
    // Without clearing, the second measurement would cover the ink of both drawings.
    canvas->Clear();
    style.outline = {true, rt::Color(0, 1, 0), 3};
    Draw(layout);
    const SDL_Rect outlined = canvas->Ink();
    // An outline of 3 px adds 3 on the left and 3 on the right, so 6 in all, while the centre
    // checked next stays put.
    EXPECT_NEAR(outlined.w, plain.w + 6, 2);
    EXPECT_NEAR(outlined.x + outlined.w / 2.0, plain.x + plain.w / 2.0, 1);
}

TEST_F(TextRendererTest, ScaleGrowsAboutThePivotWithoutRasterisingAgain) {
    const rt::TextLayout layout = Layout("Ab");
    Draw(layout);
    const SDL_Rect normal = canvas->Ink();
    const auto before = rasterised();
    canvas->Clear();
    Draw(layout, {.scale = 2});
    const SDL_Rect doubled = canvas->Ink();
    EXPECT_EQ(rasterised(), before);
    EXPECT_NEAR(doubled.w, 2 * normal.w, 3);
    // The box is 320 wide, so its middle is at 160. Growth from a corner would move the centre of
    // the ink away from there.
    EXPECT_NEAR(doubled.x + doubled.w / 2.0, 160, 3);
}

TEST_F(TextRendererTest, FadedOutTextDrawsAndRasterisesNothing) {
    const rt::TextLayout layout = Layout("生命");
    // Alpha can reach zero by two routes, the draw options and the style's own colour. Each must
    // skip the work as well as the pixels.
    Draw(layout, {.alpha = 0});
    style.color.a = 0;
    Draw(layout);
    EXPECT_EQ(canvas->Count([](Rgb c) { return c.r || c.g || c.b; }), 0);
    EXPECT_EQ(rasterised(), 0u);
}

TEST_F(TextRendererTest, CachedRunsAreReusedAcrossDrawsAndColours) {
    const rt::TextLayout two = Layout("生命\n饱腹");
    Draw(two);
    // Each line is a run of its own, so the two lines cost two rasterisations.
    EXPECT_EQ(rasterised(), 2u);
    Draw(two);
    style.color = rt::Color(0, 1, 1, 0.5f);
    Draw(two, {.alpha = 0.5f, .scale = 1.5f});
    EXPECT_EQ(rasterised(), 2u);
    // The second and third draws find both lines, giving 2 + 2 hits, although colour, alpha and
    // scale differ in the third.
    EXPECT_EQ(text.cache().stats().hits, 4u);

    Draw(Layout("生命\n盲盒")); // one line is new
    EXPECT_EQ(rasterised(), 3u);
    style.outline.enabled = true; // the outline ring is a run of its own
    // The fills are still cached, so only the two rings are new: 3 + 2 = 5.
    Draw(two);
    EXPECT_EQ(rasterised(), 5u);
    style.outline.enabled = false;

    Canvas other(64, 64);
    // Both fills are made again for this renderer, 5 + 2 = 7, and the runs counted next are those
    // two alone.
    text.Draw(other.renderer(), two, style, box);
    EXPECT_EQ(rasterised(), 7u); // a new renderer gets its own textures
    EXPECT_EQ(text.cache().stats().runs, 2u);
    // Lowering the limit evicts at once, without waiting for the next draw: one of the two runs
    // goes.
    text.cache().SetLimits({.maxRuns = 1});
    EXPECT_EQ(text.cache().stats().runs, 1u);
    EXPECT_EQ(text.cache().stats().evictions, 1u);
    text.Draw(other.renderer(), rt::TextLayout::Build(fonts, "饱腹", style, {320, 80}), style, box);
    EXPECT_EQ(rasterised(), 7u); // the most recently drawn line is the one kept
    text.ReleaseTextures();
    EXPECT_EQ(text.cache().stats().runs, 0u);
    EXPECT_EQ(text.cache().stats().bytes, 0u);
}

} // namespace

// Drawing with a nonzero keepAs lets the renderer store the finished label as one picture. The
// test draws the same label pass by pass and composed, then compares the pixels, using
// semitransparent paints because those are where the blending of the two ways could differ.
TEST_F(TextRendererTest, AKeptLabelIsComposedOnceItHoldsStillAndLooksLikeItsPasses) {
    style.color = rt::Color(1, 0.8f, 0.2f, 0.9f);
    style.outline = {true, rt::Color(0, 0.3f, 1, 0.7f), 2};
    style.shadow = {true, rt::Color(0, 0, 0, 0.5f), {3, 3}};
    const rt::TextLayout layout = Layout("饱腹 Level 35");
    // Repaints the background every time, so each returned picture shows a single drawing of the
    // label and not several blended together.
    auto drawOver = [&](std::uint64_t keepAs) {
        SDL_SetRenderDrawColor(canvas->renderer(), 90, 120, 60, 255); // a panel, not black
        SDL_RenderClear(canvas->renderer());
        rt::TextDrawOptions options;
        options.keepAs = keepAs;
        Draw(layout, options);
        return canvas->Read();
    };
    // The reference picture: keepAs 0 keeps nothing, as the count of 0 after the next draw bears
    // out.
    const std::vector<Uint32> passes = drawOver(0);

    drawOver(7);
    EXPECT_EQ(text.kept().composed(), 0u) << "the first time is drawn pass by pass";
    const std::vector<Uint32> composed = drawOver(7);
    EXPECT_EQ(text.kept().composed(), 1u) << "the same again: composed and kept";
    int worst = 0;
    // Keeps the largest difference found in a single channel of a single pixel, so one bad spot is
    // not averaged away.
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const Rgb a = Canvas::Split(passes[i]), b = Canvas::Split(composed[i]);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    EXPECT_LE(worst, 3) << "the same pixels, but for rounding";

    style.color = rt::Color(1, 0, 0);
    // The first draw in the new colour behaves like a first time again; only the second one
    // composes.
    drawOver(7);
    EXPECT_EQ(text.kept().composed(), 0u) << "a new paint drops the picture";
    drawOver(7);
    EXPECT_EQ(text.kept().composed(), 1u);
}
