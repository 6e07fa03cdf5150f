// The floating stick: a press in the touch area brings the stick under the
// finger, a drag past the rim pulls it along, lifting the finger sends it home;
// fixed, the area takes nothing and the stick keeps its place.
#include "UITestKit.h"

#include "Runtime/Input/Screen.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Joystick.h"
#include "Runtime/UI/JoystickZone.h"

#include <gtest/gtest.h>

namespace {

using rt::Vec2;

// An 800 x 600 screen: the area is the left half, the 200-unit stick rests at (150, 150).
class JoystickZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Screen::SetSize(800, 600);
        auto& under = uitest::MakeCanvas(host.scene(), "ZoneCanvas", -1);
        auto& areaImage = uitest::MakeImage(under.object(), "Zone",
                                            {.anchorMin = {0, 0},
                                             .anchorMax = {0.5f, 1},
                                             .pivot = {0.5f, 0.5f},
                                             .size = {0, 0},
                                             .position = {}},
                                            rt::Color::Clear());
        auto& canvas = uitest::MakeCanvas(host.scene(), "Canvas");
        auto& base = uitest::MakeImage(canvas.object(), "Stick",
                                       {.anchorMin = {0, 0},
                                        .anchorMax = {0, 0},
                                        .pivot = {0.5f, 0.5f},
                                        .size = {200, 200},
                                        .position = {150, 150}});
        // Alpha() reads this group, so it has to be there before a test asks. Sitting on the base,
        // it fades the knob below it as well.
        base.object().AddComponent<rt::CanvasGroup>();
        auto& knob = uitest::MakeImage(base.object(), "Knob", uitest::Square({0, 0}, 60));
        // The knob covers the middle of the stick; as no raycast target it lets a press there
        // reach the base, which carries the Joystick.
        knob.raycastTarget = false;
        stick = &base.object().AddComponent<rt::Joystick>();
        stick->handle = &knob.rectTransform();
        zone = &areaImage.object().AddComponent<rt::JoystickZone>();
        zone->stick = stick;
        // The first test reads the resting alpha before running a frame of its own, so one frame
        // has to pass here.
        Frame();
    }
    // Pointers live in static input state that outlasts the host. The second-finger test ends with
    // fingers 1 and 2 still down, and without the reset they would reach the next test.
    void TearDown() override { rt::Input::Reset(); }
    void Frame() { host.Frame(0.02f); }
    // With both anchors at the bottom-left corner and a centred pivot, this equals the stick's
    // centre in screen pixels, so tests can compare it directly with finger positions.
    Vec2 StickAt() const { return stick->GetComponent<rt::RectTransform>()->anchoredPosition(); }
    float Alpha() const { return stick->GetComponent<rt::CanvasGroup>()->alpha; }

    rt::Host host;
    rt::Joystick* stick = nullptr;
    rt::JoystickZone* zone = nullptr;
};

TEST_F(JoystickZoneTest, ThePressPlacesTheStickUnderTheFingerAndTheReleaseSendsItHome) {
    EXPECT_FLOAT_EQ(Alpha(), zone->idleAlpha) << "resting, it only hints where it is";
    // x 300 lies in the area, which ends at 400, but outside the resting stick, which spans 50 to
    // 250. Only the area can answer this press.
    rt::Input::PressPointer(3, {300, 400});
    Frame();
    EXPECT_TRUE(zone->held());
    EXPECT_TRUE(stick->held());
    EXPECT_EQ(StickAt(), (Vec2{300, 400}));
    EXPECT_EQ(stick->direction(), (Vec2{})) << "centred under the thumb";
    EXPECT_FLOAT_EQ(Alpha(), 1);

    rt::Input::MovePointer(3, {350, 400}); // half a radius right
    Frame();
    EXPECT_EQ(StickAt(), (Vec2{300, 400})) << "inside the rim the stick stays";
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);

    rt::Input::MovePointer(3, {300, 150}); // 2.5 radii down: the stick follows
    Frame();
    EXPECT_NEAR(StickAt().x, 300, 1e-3f);
    // The finger is 250 below the centre and the radius is 100, so the stick is pulled down by the
    // excess 150, from 400 to 250. The finger then sits exactly on the rim, which reads as -1.
    EXPECT_NEAR(StickAt().y, 250, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), -1, 1e-4f);

    rt::Input::ReleasePointer(3);
    Frame();
    EXPECT_FALSE(zone->held());
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(StickAt(), (Vec2{150, 150}));
    EXPECT_EQ(stick->direction(), (Vec2{}));
    EXPECT_FLOAT_EQ(Alpha(), zone->idleAlpha);
}

TEST_F(JoystickZoneTest, ASecondFingerDoesNotTakeTheStickAndTheRightHalfIsNotTheArea) {
    rt::Input::PressPointer(1, {600, 300}); // the right half
    Frame();
    EXPECT_FALSE(zone->held());
    rt::Input::PressPointer(2, {100, 500});
    Frame();
    // Also inside the area and clear of the stick, now centred at (100, 500). Neither this press
    // nor its release may affect the stick held by finger 2.
    rt::Input::PressPointer(4, {250, 100});
    Frame();
    EXPECT_EQ(StickAt(), (Vec2{100, 500})) << "the first finger keeps it";
    rt::Input::ReleasePointer(4);
    Frame();
    EXPECT_TRUE(stick->held());
}

TEST_F(JoystickZoneTest, FixedTheStickStaysAndTakesItsOwnPresses) {
    zone->SetFloating(false);
    // Read with no frame in between: the switch itself has to bring the stick to full alpha.
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // In the area but off the stick, so with floating off neither of them may take it.
    rt::Input::PressPointer(3, {300, 400});
    Frame();
    EXPECT_FALSE(zone->held());
    EXPECT_FALSE(stick->held());
    rt::Input::ReleasePointer(3);
    Frame();
    rt::Input::PressPointer(3, {200, 150}); // on the stick, half a radius right
    Frame();
    EXPECT_TRUE(stick->held());
    // A floating stick would have jumped to (200, 150) and read zero; the fixed one keeps its
    // centre and reads 50 / 100 = 0.5.
    EXPECT_EQ(StickAt(), (Vec2{150, 150}));
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
}

} // namespace
