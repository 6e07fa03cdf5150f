/*
 * Drives simulated pointers over small UI trees and checks which elements hear which events, and
 * in what order. Events are handed out while the host runs a frame, so the tests alternate input
 * calls with frames and then look at what was recorded. Recorder components append "name:event"
 * lines through a pointer to a log owned by the test, so that log must exist whenever a frame
 * runs. Elements are placed by their offset from the parent's centre, input is given in screen
 * pixels with y growing upwards: on the unscaled 800 by 600 canvas the offset (300, 0) is pixel
 * (700, 300).
 */
#include "UITestKit.h"

#include "Runtime/Input/Screen.h"
#include "Runtime/UI/CanvasGroup.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using rt::Vec2;
using Log = std::vector<std::string>;

class PointerDispatchTest : public ::testing::Test {
protected:
    // The fixed size is what makes offset {0, 0} land on pixel (400, 300), the point that the
    // tests press.
    void SetUp() override { rt::Screen::SetSize(800, 600); }

    // The recorder writes under the object's name, so names must differ within a test for the log
    // to tell targets apart.
    rt::Image& Target(rt::SceneObject& parent, const std::string& name, Vec2 at, float side = 100) {
        auto& img = uitest::MakeImage(parent, name, uitest::Square(at, side));
        img.object().AddComponent<uitest::Recorder>().log = &log;
        return img;
    }
    // Who takes a press at the screen centre (400, 300).
    std::string PressCentre() {
        // Lines from an earlier press would otherwise be found first and give the old answer.
        log.clear();
        uitest::Tap(host, {400, 300});
        // Enter lines may come before the press, so the search is for the first "down";
        // "LowSecond:down" is cut at the colon to "LowSecond".
        for (const auto& line : log)
            if (line.ends_with(":down"))
                return line.substr(0, line.find(':'));
        return "nobody";
    }

    rt::Host host;
    Log log;
};

// Each step changes one thing on the same tree and presses again, so the later expectations build
// on the earlier changes. The squares overlap at the centre: LowFirst spans x 350 to 450 and
// LowSecond 360 to 460.
TEST_F(PointerDispatchTest, TopmostTargetBySortOrderThenSiblingOrder) {
    auto& low = uitest::MakeCanvas(host.scene(), "Low", 5);
    auto& high = uitest::MakeCanvas(host.scene(), "High", 1);
    Target(low.object(), "LowFirst", {0, 0});
    Target(low.object(), "LowSecond", {10, 0});
    Target(high.object(), "HighOnly", {0, 0});
    EXPECT_EQ(PressCentre(), "LowSecond") << "sort order 5 is above 1; the later sibling is drawn on top";

    // A plain field write, with no call to announce it; the next frames must still sort by the new
    // value, 9 over 5.
    high.sortOrder = 9;
    EXPECT_EQ(PressCentre(), "HighOnly");

    // Child 0 of this canvas is HighOnly, its only graphic, so the press falls through to the
    // other canvas.
    high.object().child(0).GetComponent<rt::Image>()->raycastTarget = false;
    EXPECT_EQ(PressCentre(), "LowSecond") << "a graphic that is no raycast target lets the pointer through";

    low.object().child(0).SetAsLastSibling(); // LowFirst now drawn last
    EXPECT_EQ(PressCentre(), "LowFirst");
}

// The 20-unit icon lies over the button's middle and has no handler, so the press hits the icon
// and the events climb to its parent. No exit is expected, because the mouse still hovers there
// after the release.
TEST_F(PointerDispatchTest, ChildGraphicsBubbleToTheNearestHandler) {
    auto& canvas = uitest::MakeCanvas(host.scene(), "Canvas");
    auto& button = Target(canvas.object(), "Button", {0, 0});
    uitest::MakeImage(button.object(), "Icon", uitest::Square({0, 0}, 20));
    log.clear();
    uitest::Tap(host, {400, 300});
    EXPECT_EQ(log, (Log{"Button:enter", "Button:down", "Button:up", "Button:click"}));
}

// A covers x 350 to 450 and B 650 to 750, both y 250 to 350. The element that took the press keeps
// receiving drag and up wherever the pointer goes, while enter and exit follow the position. A
// press that began on nothing gives no up or click to the element it is released over.
TEST(PointerClickTest, ClickNeedsDownAndUpOnTheSameTarget) {
    Log log;
    struct Case {
        const char* name;
        Vec2 down, up;
        Log expected;
    };
    const Case cases[] = {
        {"on and on", {400, 300}, {420, 310}, {"A:enter", "A:down", "A:drag", "A:up", "A:click"}},
        {"dragged off", {400, 300}, {700, 300}, {"A:enter", "A:down", "A:exit", "B:enter", "A:drag", "A:up"}},
        {"dragged on", {700, 300}, {400, 300}, {"B:enter", "B:down", "B:exit", "A:enter", "B:drag", "B:up"}},
        {"off everything", {50, 50}, {400, 300}, {"A:enter"}},
    };
    // A new host for each case keeps elements and hover from one case out of the next; the log is
    // shared and therefore cleared once the scene is built.
    for (const auto& k : cases) {
        rt::Host h;
        rt::Screen::SetSize(800, 600);
        auto& canvas = uitest::MakeCanvas(h.scene(), "Canvas");
        for (auto [name, at] : {std::pair{"A", Vec2{0, 0}}, std::pair{"B", Vec2{300, 0}}}) {
            auto& img = uitest::MakeImage(canvas.object(), name, uitest::Square(at, 100));
            img.object().AddComponent<uitest::Recorder>().log = &log;
        }
        log.clear();
        // Press, move and release get a frame each, so that the move is seen as a drag while the
        // pointer is held and the release happens at the new position.
        rt::Input::PressPointer(rt::Input::kMouse, k.down);
        h.Frame(0.02f);
        rt::Input::MovePointer(rt::Input::kMouse, k.up);
        h.Frame(0.02f);
        rt::Input::ReleasePointer(rt::Input::kMouse);
        h.Frame(0.02f);
        EXPECT_EQ(log, k.expected) << k.name;
    }
}

// Game code reads the UI's verdict during its frame.
class OverUiProbe final : public rt::Component {
public:
    bool over = false;

protected:
    // Runs inside the frame, so a true value after the first frame shows that the UI had judged
    // the press before this component was updated.
    void EveryFrame() override { over = rt::Input::pointerOverUI(); }
};

// The mouse presses the panel, which spans x 350 to 450, and finger 3 presses far outside it at
// (10, 10). The mark belongs to each pointer, whereas the probe's flag is already true when just
// one of them is on the UI.
TEST_F(PointerDispatchTest, PressesOnTheUiAreMarkedForGameCode) {
    auto& canvas = uitest::MakeCanvas(host.scene(), "Canvas");
    uitest::MakeImage(canvas.object(), "Panel", uitest::Square({0, 0}, 100)); // no handler: still taken
    auto& probe = host.scene().CreateObject("Game").AddComponent<OverUiProbe>();
    rt::Input::PressPointer(rt::Input::kMouse, {400, 300});
    rt::Input::PressPointer(3, {10, 10});
    host.Frame(0.02f);
    EXPECT_TRUE(probe.over);
    EXPECT_TRUE(rt::Input::FindPointer(rt::Input::kMouse)->consumedByUI);
    EXPECT_FALSE(rt::Input::FindPointer(3)->consumedByUI) << "the finger pressed on the game";

    // Held and dragged off the panel: still the UI's press.
    rt::Input::MovePointer(rt::Input::kMouse, {10, 500});
    host.Frame(0.02f);
    EXPECT_TRUE(probe.over);
    rt::Input::ReleasePointer(rt::Input::kMouse);
    rt::Input::ReleasePointer(3);
    // The probe keeps the value of the latest frame only, so the check below speaks for the second
    // frame after the release, not for the one that handled it.
    host.Frame(0.02f);
    host.Frame(0.02f);
    EXPECT_FALSE(probe.over) << "released away from the UI";
}

// Front and Back cover the same square, and Front wins at first because its panel is the later
// sibling. The panel has no graphic of its own, so the group's flags alone decide what happens to
// Front.
TEST_F(PointerDispatchTest, CanvasGroupsGateTheirSubtree) {
    auto& canvas = uitest::MakeCanvas(host.scene(), "Canvas");
    Target(canvas.object(), "Back", {0, 0});
    auto& panel = host.scene().CreateObject("Panel", &canvas.object());
    rt::RectTransform::On(panel).Stretch();
    auto& group = panel.AddComponent<rt::CanvasGroup>();
    Target(panel, "Front", {0, 0});

    EXPECT_EQ(PressCentre(), "Front");
    group.blocksRaycasts = false;
    EXPECT_EQ(PressCentre(), "Back") << "a non-blocking group lets the pointer through";
    group.blocksRaycasts = true;
    group.interactable = false;
    EXPECT_EQ(PressCentre(), "nobody") << "a non-interactable group catches the pointer but nothing reacts";
    // No handler reacted, yet the press still counts as the UI's, so game code can tell it from a
    // press beside the UI.
    EXPECT_TRUE(rt::Input::FindPointer(rt::Input::kMouse)->consumedByUI);
}

// The groups multiply down the tree: 0.5 on the canvas times 0.4 on the panel gives 0.2 for the
// image.
TEST_F(PointerDispatchTest, NestedGroupsMultiplyAlpha) {
    auto& canvas = uitest::MakeCanvas(host.scene(), "Canvas");
    canvas.object().AddComponent<rt::CanvasGroup>().alpha = 0.5f;
    auto& panel = host.scene().CreateObject("Panel", &canvas.object());
    rt::RectTransform::On(panel).Stretch();
    panel.AddComponent<rt::CanvasGroup>().alpha = 0.4f;
    auto& img = uitest::MakeImage(panel, "Img", uitest::Square({0, 0}, 10));
    auto& off = host.scene().CreateObject("Off", &panel);
    rt::RectTransform::On(off);
    // Were this group counted, the child's alpha would be 0 instead of 0.2, which makes the zero a
    // clear sign.
    off.AddComponent<rt::CanvasGroup>().alpha = 0;
    off.GetComponent<rt::CanvasGroup>()->SetEnabled(false); // a switched-off group does nothing
    uitest::MakeImage(off, "Child", uitest::Square({0, 0}, 10));
    host.Frame(0.02f);
    const auto& elements = rt::UISystem::Get().layout().batches().at(0).elements;
    // Panel and Off carry no graphic and add no element, which leaves Img and Child. The assertion
    // stops the test before the indexing below could run past the end.
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].graphic, &img);
    EXPECT_FLOAT_EQ(elements[0].item.alpha, 0.2f);
    EXPECT_FLOAT_EQ(elements[1].item.alpha, 0.2f);
    // The same product asked for by object, which has to agree with what the layout stored.
    EXPECT_FLOAT_EQ(rt::CanvasGroup::AlphaOf(img.object()), 0.2f);
}

// Left spans x 150 to 250 and Right 550 to 650, so finger 1 stays on Left when it moves to 210.
// Right gets its whole press and click while Left is still held. A lifted finger also leaves its
// element, hence the exit after each click, which a mouse that stays in place does not cause.
TEST_F(PointerDispatchTest, FingersAreTrackedIndependently) {
    auto& canvas = uitest::MakeCanvas(host.scene(), "Canvas");
    Target(canvas.object(), "Left", {-200, 0});
    Target(canvas.object(), "Right", {200, 0});
    rt::Input::PressPointer(1, {200, 300});
    host.Frame(0.02f);
    rt::Input::PressPointer(2, {600, 300});
    rt::Input::MovePointer(1, {210, 300});
    host.Frame(0.02f);
    rt::Input::ReleasePointer(2);
    host.Frame(0.02f);
    rt::Input::ReleasePointer(1);
    host.Frame(0.02f);
    EXPECT_EQ(log, (Log{"Left:enter", "Left:down", "Left:drag", "Right:enter", "Right:down", "Right:up",
                        "Right:click", "Right:exit", "Left:up", "Left:click", "Left:exit"}));
}

// Runs an action when its element is clicked: the handlers of the table below.
class OnClick final : public rt::Component, public rt::PointerHandler {
public:
    std::function<void()> action;
    void OnPointerClick(const rt::PointerEvent&) override {
        // Calling an empty std::function throws, so an element without an action just ignores the
        // click.
        if (action)
            action();
    }
};

// A click handler may change the UI in any way while a second pointer still waits
// for its turn in the same dispatch; that pointer then meets the UI as it is now.
TEST(PointerDispatchChangeTest, HandlersThatChangeTheUiDuringDispatch) {
    // What an action may touch. The references are used inside the action only, which runs once
    // per round, so an element it destroys is not reached through them afterwards.
    struct World {
        rt::Scene& scene;
        rt::SceneObject& canvas;
        rt::SceneObject& a; // clicked by the mouse
        rt::SceneObject& b; // held by the finger
    };
    struct Case {
        const char* name;
        std::function<void(World&)> action;
        Log fingerAfter; // what the finger's events reach once the action ran
    };
    // An empty list means that the finger's element is gone or hidden and nothing else that
    // records lies under the finger. Destroying B at the end of the frame must silence it just as
    // promptly as destroying it at once.
    const Case cases[] = {
        {"delete the other pointer's element", [](World& w) { w.scene.DestroyImmediate(w.b); }, {}},
        {"delete the clicked element",
         [](World& w) { w.scene.DestroyImmediate(w.a); },
         {"B:up", "B:click", "B:exit"}},
        {"delete the whole canvas", [](World& w) { w.scene.DestroyImmediate(w.canvas); }, {}},
        {"delete at the end of the frame", [](World& w) { w.scene.Destroy(w.b); }, {}},
        {"hide the other pointer's element", [](World& w) { w.b.SetActive(false); }, {}},
        {"hide the canvas", [](World& w) { w.canvas.SetActive(false); }, {}},
        {"add an element over everything",
         [](World& w) {
             // Centred on the finger at (600, 300) and reaching from x 450 to 750, so it hides B
             // but not A. The finger then leaves B for Cover; B still gets the up it is owed, but
             // no click, as the release is over another element.
             auto& cover = uitest::MakeImage(w.canvas, "Cover", uitest::Square({200, 0}, 300));
             cover.object().AddComponent<uitest::Recorder>().log = w.b.GetComponent<uitest::Recorder>()->log;
         },
         {"B:exit", "Cover:enter", "B:up", "Cover:exit"}},
        {"delete and add at once",
         [](World& w) {
             // The new panel is larger than the screen and has no recorder, so the finger does
             // meet an element, but nothing is logged for it.
             w.scene.DestroyImmediate(w.b);
             uitest::MakeImage(w.canvas, "Panel", uitest::Square({0, 0}, 2000));
         },
         {}},
    };
    for (const auto& k : cases) {
        // With the mouse first, the finger has its turn after the action within the same frame;
        // with the finger first, it meets the changed UI one frame later. Both orders must end in
        // the same log.
        for (bool mouseFirst : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (mouseFirst ? ", mouse first" : ", finger first"));
            Log log;
            rt::Host h;
            rt::Screen::SetSize(800, 600);
            auto& canvas = uitest::MakeCanvas(h.scene(), "Canvas");
            auto& a = uitest::MakeImage(canvas.object(), "A", uitest::Square({-200, 0}, 100));
            auto& b = uitest::MakeImage(canvas.object(), "B", uitest::Square({200, 0}, 100));
            a.object().AddComponent<uitest::Recorder>().log = &log;
            b.object().AddComponent<uitest::Recorder>().log = &log;
            World world{h.scene(), canvas.object(), a.object(), b.object()};
            a.object().AddComponent<OnClick>().action = [&] {
                // Drops the enters and presses that led up to the click, leaving only what happens
                // from the action on.
                log.clear();
                k.action(world);
            };
            // The order of the pointers in the input decides which one is handed out first.
            const int finger = 4;
            const Vec2 onA{200, 300}, onB{600, 300};
            if (mouseFirst)
                rt::Input::PressPointer(rt::Input::kMouse, onA);
            rt::Input::PressPointer(finger, onB);
            if (!mouseFirst)
                rt::Input::PressPointer(rt::Input::kMouse, onA);
            h.Frame(0.02f);
            rt::Input::ReleasePointer(rt::Input::kMouse); // the click runs the action
            h.Frame(0.02f);
            rt::Input::ReleasePointer(finger);
            h.Frame(0.02f);
            // The table speaks about the finger alone, and the mouse's remaining events on A vary
            // with the action.
            std::erase_if(log, [](const std::string& line) { return line.starts_with("A:"); });
            EXPECT_EQ(log, k.fingerAfter);
            // Pointers are kept behind static functions, not in the host, so they have to be
            // cleared by hand before the next round.
            rt::Input::Reset();
        }
    }
}

} // namespace
