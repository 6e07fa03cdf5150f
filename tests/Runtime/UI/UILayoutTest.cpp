/*
 * Checks that the UI layout, which is rebuilt only when something it depends on has changed, never
 * shows stale results and is not rebuilt needlessly. The layout is turned into text after an
 * ordinary frame, then rebuilt from scratch with Refresh and turned into text again; the two must
 * match. A third text, taken before the change, proves that the change was visible at all. The
 * build counter covers the opposite side: frames without a relevant change must leave it alone.
 */
#include "UITestKit.h"

#include "Runtime/Core/Format.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/OrientationLayout.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using rt::Vec2;

// A canvas with two panels; the first holds a marker image, the second one that
// starts inactive. The frame lays the UI out only when something it reads changed.
class UILayoutTest : public ::testing::Test {
public:
    // Runs once through GoogleTest and again for each case of the table, so it has to set every
    // pointer and the screen size anew. The members are public because the table's lambdas reach
    // them through a UILayoutTest reference, which protected access would not allow.
    void SetUp() override {
        rt::Screen::SetSize(800, 600);
        // A scale other than 1 makes the builder add the scaler that the next line looks up. At
        // scale 2 an offset of -50 puts the panel's centre at pixel x 400 - 100 = 300, and its 120
        // units cover 240 pixels.
        canvas = &uitest::MakeCanvas(host.scene(), "Canvas", 0, 2);
        scaler = canvas->object().GetComponent<rt::CanvasScaler>();
        group = &canvas->object().AddComponent<rt::CanvasGroup>();
        group->alpha = 0.8f;
        panel = &uitest::MakeImage(canvas->object(), "Panel", uitest::Square({-50, 0}, 120)).object();
        other = &uitest::MakeImage(canvas->object(), "Other", uitest::Square({80, 0}, 60)).object();
        // Anchored and pivoted at the panel's lower left corner, 5 units in from each side. An
        // uncentred box like this reacts visibly to changes of pivot, anchors and parent.
        marker = &uitest::MakeImage(*panel, "Marker", {{0, 0}, {0, 0}, {0, 0}, {20, 10}, {5, 5}});
        hidden = &uitest::MakeImage(*other, "Hidden", uitest::Square({0, 0}, 10)).object();
        // Hidden before the first frame, so the first layout leaves it out and showing it later
        // adds an element.
        hidden->SetActive(false);
        // Produces the first layout, the state that the tests compare with.
        host.Frame(0.02f);
    }

    // What the layout shows: every element's placement, alpha and gates, by batch.
    static std::string Shown() {
        // Numbers are rounded to two decimals, so differences far below a hundredth of a pixel do
        // not count as a change. Colours are not part of the text; a case that altered nothing but
        // a colour would fail as not showing.
        std::string out;
        for (const rt::UIBatch& b : rt::UISystem::Get().layout().batches()) {
            // Batches and elements are written in the order the layout holds them, so a pure
            // change of drawing order alters the text too.
            out += rt::Format("[{0} {1}]", b.canvas ? b.canvas->name() : "?", b.sortOrder);
            for (const rt::UIElement& e : b.elements) {
                const rt::Affine2& m = e.item.toScreen;
                const rt::Rect& r = e.item.rect;
                out +=
                    rt::Format(" {0}:{1:F2},{2:F2},{3:F2},{4:F2},{5:F2},{6:F2}/{7:F2},{8:F2},{9:F2},{10:F2}/"
                               "{11:F2}{12}{13}",
                               e.graphic ? e.graphic->name() : "?", m.a, m.b, m.c, m.d, m.tx, m.ty, r.x, r.y,
                               r.width, r.height, e.item.alpha, e.blocksRaycasts, e.interactable);
            }
        }
        return out;
    }

    rt::Host host;
    // These point into the scene and are stale once it is cleared or their object is destroyed,
    // until SetUp fills them in again.
    rt::Canvas* canvas = nullptr;
    rt::CanvasScaler* scaler = nullptr;
    rt::CanvasGroup* group = nullptr;
    rt::SceneObject* panel = nullptr;
    rt::SceneObject* other = nullptr;
    rt::SceneObject* hidden = nullptr;
    rt::Image* marker = nullptr;
};

// Each row changes one input of the layout by a different route: rectangle setters, the plain
// transform, the tree, component switches, public fields or the screen. A new kind of input to the
// layout needs a row here, or a missed rebuild would go unnoticed.
TEST_F(UILayoutTest, EveryKindOfChangeIsLaidOutAsAFreshLayoutWould) {
    struct Case {
        const char* change;
        std::function<void(UILayoutTest&)> apply;
    };
    const Case cases[] = {
        {"anchored position",
         [](UILayoutTest& t) {
             rt::RectTransform::On(t.marker->object()).SetAnchoredPosition({9, 5});
         }},
        {"size",
         [](UILayoutTest& t) {
             rt::RectTransform::On(t.marker->object()).SetSizeDelta({30, 10});
         }},
        {"pivot",
         [](UILayoutTest& t) {
             rt::RectTransform::On(t.marker->object()).SetPivot({1, 1});
         }},
        {"anchors",
         [](UILayoutTest& t) {
             rt::RectTransform::On(t.marker->object()).SetAnchors({1, 1}, {1, 1});
         }},
        {"offsets",
         [](UILayoutTest& t) {
             rt::RectTransform::On(*t.panel).SetOffsetMax({70, 70});
         }},
        {"stretch", [](UILayoutTest& t) { rt::RectTransform::On(t.marker->object()).Stretch(); }},
        {"transform moved from code",
         [](UILayoutTest& t) {
             // Goes past RectTransform and writes the transform directly, so the layout has to
             // notice that route as well.
             t.marker->transform().SetLocalPosition({-40, -40, 0});
         }},
        {"scale",
         [](UILayoutTest& t) {
             t.panel->transform().SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"rotation", [](UILayoutTest& t) { t.panel->transform().SetLocalRotation(30); }},
        {"parent", [](UILayoutTest& t) { t.marker->object().SetParent(t.other, false); }},
        {"sibling order", [](UILayoutTest& t) { t.panel->SetAsLastSibling(); }},
        {"object hidden", [](UILayoutTest& t) { t.panel->SetActive(false); }},
        {"object shown", [](UILayoutTest& t) { t.hidden->SetActive(true); }},
        {"graphic disabled", [](UILayoutTest& t) { t.marker->SetEnabled(false); }},
        {"graphic added", [](UILayoutTest& t) { t.other->AddComponent<rt::Image>(); }},
        {"object created",
         [](UILayoutTest& t) {
             uitest::MakeImage(*t.panel, "New", uitest::Square({0, 0}, 4));
         }},
        {"object destroyed now", [](UILayoutTest& t) { t.host.scene().DestroyImmediate(*t.panel); }},
        {"object marked for destruction", [](UILayoutTest& t) { t.host.scene().Destroy(*t.panel); }},
        {"graphic marked for destruction", [](UILayoutTest& t) { t.host.scene().Destroy(*t.marker); }},
        {"group alpha", [](UILayoutTest& t) { t.group->alpha = 0.5f; }},
        {"group gates", [](UILayoutTest& t) { t.group->blocksRaycasts = false; }},
        {"group switched off", [](UILayoutTest& t) { t.group->SetEnabled(false); }},
        {"canvas sort order", [](UILayoutTest& t) { t.canvas->sortOrder = 3; }},
        {"scale factor", [](UILayoutTest& t) { t.scaler->scaleFactor = 1.5f; }},
        {"scaler switched off", [](UILayoutTest& t) { t.scaler->SetEnabled(false); }},
        {"screen size", [](UILayoutTest&) { rt::Screen::SetSize(1024, 600); }},
        {"nested canvas sorting",
         [](UILayoutTest& t) {
             // The new component and the fields written right after it must all be picked up by
             // the same frame.
             auto& nested = t.other->AddComponent<rt::Canvas>();
             nested.overrideSorting = true;
             nested.sortOrder = 7;
         }},
        {"new root canvas",
         [](UILayoutTest& t) {
             // Order -1 sorts it before the existing canvas at 0, so the new batch goes in front
             // of the old one and not at the end.
             auto& c = uitest::MakeCanvas(t.host.scene(), "Second", -1);
             uitest::MakeImage(c.object(), "Far", uitest::Square({0, 0}, 8));
         }},
        {"orientation turned",
         [](UILayoutTest& t) {
             // The landscape size equals the marker's present size, so it is the turn to 600 by
             // 800 that gives it the portrait one.
             auto& o = t.marker->object().AddComponent<rt::OrientationLayout>();
             o.landscape.size = {20, 10};
             o.portrait.size = {10, 20};
             rt::Screen::SetSize(600, 800);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Cases destroy objects, move them to other parents or resize the screen, so each one
        // starts from a newly built scene.
        host.scene().Clear();
        SetUp();
        const std::string before = Shown();
        c.apply(*this);
        // One frame is all the layout gets to catch up with the change.
        host.Frame(0.02f);
        const std::string followed = Shown();
        rt::UISystem::Get().Refresh(); // laid out from scratch
        EXPECT_EQ(followed, Shown());
        EXPECT_NE(followed, before) << "the change shows";
    }
}

TEST_F(UILayoutTest, AWorldCanvasFollowsTheCameraItIsSeenThrough) {
    auto& eye = host.scene().CreateObject("Camera");
    // Nothing hands this camera to the canvas; the tag is the only link between them that the test
    // sets up.
    eye.SetTag(rt::Camera::kMainTag);
    eye.transform().SetPosition(rt::Vec3(0, 0, -10));
    eye.AddComponent<rt::Camera>().orthographicSize = 5;
    auto& world = uitest::MakeCanvas(host.scene(), "World");
    world.renderMode = rt::CanvasRenderMode::WorldSpace;
    rt::RectTransform::On(world.object()).SetSizeDelta({4, 2});
    uitest::MakeImage(world.object(), "Sign", uitest::Square({0, 0}, 1));
    host.Frame(0.02f);
    const std::string before = Shown();
    eye.transform().SetPosition(rt::Vec3(2, 1, -10)); // the camera is no part of any canvas
    host.Frame(0.02f);
    const std::string followed = Shown();
    rt::UISystem::Get().Refresh();
    EXPECT_EQ(followed, Shown());
    // Without this the test would also pass if the camera were ignored, since both layouts would
    // then agree on the old place.
    EXPECT_NE(followed, before);
}

TEST_F(UILayoutTest, NothingIsLaidOutWhileNothingChanges) {
    const auto& layout = rt::UISystem::Get().layout();
    // Copied as a number, because the layout behind the reference goes on counting.
    const std::uint64_t builds = layout.builds();
    for (int i = 0; i < 10; ++i)
        host.Frame(0.02f);
    // Values set as they are, and a pointer moving over elements without handlers.
    rt::RectTransform::On(marker->object()).SetAnchoredPosition({5, 5});
    // Setters called with the value already held must not count as a change, or code that writes
    // its state in each frame would force a rebuild in each frame.
    marker->transform().SetLocalScale({1, 1, 1});
    group->alpha = 0.8f;
    // Both positions lie on the panel, which spans pixels 180 to 420 each way, so the hit test
    // runs without needing a new layout.
    rt::Input::MovePointer(rt::Input::kMouse, {300, 300});
    host.Frame(0.02f);
    rt::Input::MovePointer(rt::Input::kMouse, {310, 300});
    host.Frame(0.02f);
    EXPECT_EQ(layout.builds(), builds);
    // A move anywhere else in the scene is none of the layout's business.
    auto& fish = host.scene().CreateObject("Fish");
    fish.transform().SetPosition(Vec2{3, 4});
    host.Frame(0.02f);
    EXPECT_EQ(layout.builds(), builds);

    marker->transform().SetLocalScale({2, 2, 1});
    host.Frame(0.02f);
    // Exactly one more than at the start: the real change is laid out once, and nothing before it
    // added a build.
    EXPECT_EQ(layout.builds(), builds + 1);
}

} // namespace
