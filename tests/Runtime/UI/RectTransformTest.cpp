/*
 * Places rectangles under a canvas and checks the sizes and corners that come out. A table runs
 * anchors, pivots, offsets, canvas scale and parent scale through the same steps: build the tree,
 * ask for the rect on demand, then run a frame and check that the layout pass agrees. Two further
 * tests cover what changes over time or comes from outside: a screen resize, a transform moved
 * from code, and a canvas whose scale is set by a scaler under a displaced parent.
 */
#include "UITestKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using rt::Vec2;
using uitest::Box;

// Distances of the rect's bottom-left and top-right corners from its anchors; a negative max pulls
// the top-right corner inwards.
struct Offsets {
    Vec2 min, max;
};

// Size is taken before scaling and the corners after it: at canvas scale 2 a 100 x 50 child keeps
// that size but covers 200 x 100 pixels.
struct LayoutCase {
    const char* name;
    float scale;               // canvas scale factor on an 800 × 600 screen
    std::optional<Box> parent; // an element between the canvas and the child
    // Used only when the row has a parent.
    float parentScale = 1;
    Box child;
    std::optional<Offsets> offsets; // set on the child after its box
    Vec2 size;                      // child rect size, canvas units
    Vec2 bottomLeft, topRight;      // child corners, screen pixels
};

// Non-fatal checks, so one bad row still reports both axes and the rows after it; the row's name
// tells them apart.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << name << ": " << what << ".x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << name << ": " << what << ".y";
}

TEST(RectTransformTest, AnchorsPivotOffsetsAndCanvasScalePlaceTheRect) {
    const Vec2 c{0.5f, 0.5f};
    // A box lists anchor min, anchor max, pivot, size and position. Between split anchors the size
    // is added to the anchored span: in the last row 300 - 20 = 280 wide. In the scaled-parent row
    // the 100-unit parent covers x 300 to 500 and y 200 to 400, so the child's anchor is (500,
    // 400) and its 10 units become 20 pixels around it.
    const LayoutCase cases[] = {
        {"centred point anchors",
         1,
         {},
         1,
         Box{c, c, c, {100, 50}, {}},
         {},
         {100, 50},
         {350, 275},
         {450, 325}},
        {"canvas scale doubles pixels",
         2,
         {},
         1,
         Box{c, c, c, {100, 50}, {}},
         {},
         {100, 50},
         {300, 250},
         {500, 350}},
        {"stretch with offsets",
         1,
         {},
         1,
         Box{{0, 0}, {1, 1}, c, {0, 0}, {}},
         Offsets{{10, 20}, {-30, -40}},
         {760, 540},
         {10, 20},
         {770, 560}},
        {"stretch under scale",
         2,
         {},
         1,
         Box{{0, 0}, {1, 1}, c, {0, 0}, {}},
         Offsets{{10, 0}, {0, -10}},
         {390, 290},
         {20, 0},
         {800, 580}},
        {"top-left icon row",
         1,
         {},
         1,
         Box{{0, 1}, {0, 1}, {0, 1}, {32, 32}, {80, 0}},
         {},
         {32, 32},
         {80, 568},
         {112, 600}},
        {"bottom-right pivot",
         1,
         {},
         1,
         Box{{1, 0}, {1, 0}, {1, 0}, {50, 20}, {-10, 10}},
         {},
         {50, 20},
         {740, 10},
         {790, 30}},
        {"bottom half of a parent",
         1,
         Box{c, c, c, {200, 100}, {100, 50}},
         1,
         Box{{0, 0}, {1, 0.5f}, c, {0, 0}, {}},
         {},
         {200, 50},
         {400, 300},
         {600, 350}},
        {"parent's scale moves and grows children",
         1,
         Box{c, c, c, {100, 100}, {}},
         2,
         Box{{1, 1}, {1, 1}, c, {10, 10}, {}},
         {},
         {10, 10},
         {490, 390},
         {510, 410}},
        {"stretch inside a pivoted parent",
         1,
         Box{{0, 0}, {0, 0}, {0, 0}, {300, 200}, {50, 60}},
         1,
         Box{{0, 0}, {1, 1}, {0, 0}, {-20, -20}, {10, 10}},
         {},
         {280, 180},
         {60, 70},
         {340, 250}},
    };
    for (const auto& k : cases) {
        rt::Host host;
        rt::Screen::SetSize(800, 600);
        auto& canvas = uitest::MakeCanvas(host.scene(), "Canvas", 0, k.scale);
        rt::SceneObject* parent = &canvas.object();
        if (k.parent) {
            parent = &host.scene().CreateObject("Parent", parent);
            uitest::Place(*parent, *k.parent);
            parent->transform().SetLocalScale({k.parentScale, k.parentScale, 1});
        }
        auto& child = host.scene().CreateObject("Child", parent);
        auto& r = uitest::Place(child, k.child);
        if (k.offsets) {
            r.SetOffsetMin(k.offsets->min);
            r.SetOffsetMax(k.offsets->max);
            // Both are read back only after both were set, so setting the max must not have
            // disturbed the min.
            ExpectNear(r.offsetMin(), k.offsets->min, "offsetMin", k.name);
            ExpectNear(r.offsetMax(), k.offsets->max, "offsetMax", k.name);
        }
        ExpectNear(r.size(), k.size, "size", k.name);
        // Asked before any frame has run, so the answer cannot come from a finished layout pass.
        // Index 0 is the bottom-left corner and 2 the top-right.
        auto corners = r.ScreenCorners();
        ExpectNear(corners[0], k.bottomLeft, "bottom-left", k.name);
        ExpectNear(corners[2], k.topRight, "top-right", k.name);
        // The frame's layout pass agrees with the on-demand answer.
        host.Frame(0.02f);
        ExpectNear(r.WorldCorners()[0].xy(), k.bottomLeft, "world bottom-left after a frame", k.name);
    }
}

TEST(RectTransformTest, StretchedRectsFollowTheScreenAndCodeMovesAreKept) {
    rt::Host host;
    rt::Screen::SetSize(800, 600);
    auto& canvas = uitest::MakeCanvas(host.scene(), "Canvas");
    auto& panel = host.scene().CreateObject("Panel", &canvas.object());
    auto& r = rt::RectTransform::On(panel);
    r.Stretch();
    auto& dot = host.scene().CreateObject("Dot", &panel);
    auto& d = uitest::Place(dot, uitest::Square({0, 0}, 10));
    // Lays everything out for 800 x 600 first, so that the new size below has to replace an
    // existing layout.
    host.Frame(0.02f);

    rt::Screen::SetSize(1000, 400);
    host.Frame(0.02f);
    ExpectNear(r.size(), {1000, 400}, "stretched size after resize", "resize");
    ExpectNear(panel.transform().position().xy(), {500, 200}, "panel centre", "resize");

    // Moving the transform from code is a move of the anchored position.
    dot.transform().SetLocalPosition({30, -5, 0});
    // No frame in between: the anchored position has to follow the transform at once.
    ExpectNear(d.anchoredPosition(), {30, -5}, "anchored position after a code move", "move");
    host.Frame(0.02f);
    ExpectNear(dot.transform().localPosition().xy(), {30, -5}, "layout keeps the move", "move");
    // The panel's centre (500, 200) plus the move gives (530, 195); half of the dot's 10 units
    // less is (525, 190).
    ExpectNear(d.ScreenCorners()[0], {525, 190}, "dot corner", "move");
}

TEST(RectTransformTest, CanvasScaleIsTheCanvasObjectsWorldScale) {
    rt::Host host;
    rt::Screen::SetSize(1280, 720);
    auto& holder = host.scene().CreateObject("Holder");
    // A displaced parent must not shift an overlay canvas: its centre is expected at (640, 360),
    // not at (647, 363).
    holder.transform().SetPosition(rt::Vec3{7, 3, 0});
    auto& o = host.scene().CreateObject("Overlay", &holder);
    o.AddComponent<rt::Canvas>();
    auto& scaler = o.AddComponent<rt::CanvasScaler>();
    scaler.scaleMode = rt::CanvasScaleMode::ScaleWithScreenSize;
    // Both ratios are 2/3 (1280 / 1920 and 720 / 1080), so the match value does not matter here,
    // and the canvas measures 1280 / (2/3) = 1920 units across.
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 0.5f;
    host.Frame(0.02f);
    EXPECT_NEAR(o.transform().lossyScale().x, 2.0f / 3.0f, 1e-4f);
    ExpectNear(o.transform().position().xy(), {640, 360}, "overlay canvas centre", "canvas");
    ExpectNear(o.GetComponent<rt::RectTransform>()->size(), {1920, 1080}, "canvas size", "canvas");
}

} // namespace
