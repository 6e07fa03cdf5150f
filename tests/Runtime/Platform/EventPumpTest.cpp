/*
 * Feeds hand-made SDL events to rt::EventPump::Handle and checks what comes out: an action for the
 * window, a change in rt::Input, or a notification to components. The fixture's helpers each fill
 * one kind of event and pass it on with the host, so no window or SDL event queue is involved. A
 * listener component writes the notifications it receives into the fixture's list through a global
 * pointer. Later tests put something in the way, such as a letterbox, a diverted input tap or an
 * event listener, and take it out again before they end, since these are set through static calls.
 */
#include "Runtime/Platform/EventPump.h"
#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/InputTap.h"
#include "Runtime/Input/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = rt::EventPump::Action;

struct KeyCase {
    SDL_Scancode scancode;
    // Empty for a scancode that has no runtime key, as with Caps Lock.
    std::optional<rt::Key> key;
};

class ScancodeMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ScancodeMapping, MapsToRuntimeKey) {
    EXPECT_EQ(rt::EventPump::KeyFor(GetParam().scancode), GetParam().key);
}

// SDL numbers its digit row 1 to 9 and then 0, so a plain offset from 1 would get 0 wrong; both
// ends are checked. Keypad Enter shares a key with the main Return.
INSTANTIATE_TEST_SUITE_P(
    Keys, ScancodeMapping,
    ::testing::Values(KeyCase{SDL_SCANCODE_A, rt::Key::A}, KeyCase{SDL_SCANCODE_Z, rt::Key::Z},
                      KeyCase{SDL_SCANCODE_0, rt::Key::Alpha0}, KeyCase{SDL_SCANCODE_1, rt::Key::Alpha1},
                      KeyCase{SDL_SCANCODE_9, rt::Key::Alpha9}, KeyCase{SDL_SCANCODE_F1, rt::Key::F1},
                      KeyCase{SDL_SCANCODE_F12, rt::Key::F12}, KeyCase{SDL_SCANCODE_SPACE, rt::Key::Space},
                      KeyCase{SDL_SCANCODE_KP_ENTER, rt::Key::Return},
                      KeyCase{SDL_SCANCODE_ESCAPE, rt::Key::Escape},
                      KeyCase{SDL_SCANCODE_RSHIFT, rt::Key::RightShift},
                      KeyCase{SDL_SCANCODE_LEFT, rt::Key::LeftArrow},
                      KeyCase{SDL_SCANCODE_CAPSLOCK, std::nullopt}));

// AddComponent creates the listener without arguments, so it finds the list here. It points into
// the running fixture, owns nothing, and is null between tests.
std::vector<std::string>* gNotes = nullptr;

class Listener final : public rt::Component {
protected:
    void OnApplicationFocus(bool focused) override { gNotes->push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { gNotes->push_back(paused ? "pause" : "resume"); }
};

class EventPumpTest : public ::testing::Test {
protected:
    EventPumpTest() {
        gNotes = &notes;
        rt::Screen::SetSize(800, 600);
        // SDL reports the mouse in window points, the runtime works in drawable pixels; a scale
        // other than 1 makes a forgotten conversion show up.
        rt::Screen::SetDpiScale(2); // a 400x300-point window on a dense display
        host.scene().CreateObject("listener").AddComponent<Listener>();
    }
    ~EventPumpTest() override {
        // Put back so that the scale of 2 does not carry over into later tests.
        rt::Screen::SetDpiScale(1);
        gNotes = nullptr;
    }

    // The modifiers travel in the event itself, so Alt+Enter can be tested without pressing Alt
    // first.
    Action Key(Uint32 type, SDL_Scancode sc, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return rt::EventPump::Handle(e, host);
    }
    Action Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields are written through the member that belongs to the
        // type; a motion has no button to fill in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        return rt::EventPump::Handle(e, host);
    }
    // SDL gives touch positions as fractions of the window, 0 to 1 from the top-left corner, so
    // the DPI scale plays no part in them.
    Action Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return rt::EventPump::Handle(e, host);
    }
    Action Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return rt::EventPump::Handle(e, host);
    }
    Action Plain(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return rt::EventPump::Handle(e, host);
    }

    rt::Host host;
    std::vector<std::string> notes;
};

TEST_F(EventPumpTest, KeysPressOnceAndRelease) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    EXPECT_TRUE(rt::Input::GetKeyDown(rt::Key::Space));
    // The frame ends the "down" state but not the hold, so a repeat wrongly taken for a press
    // would show in GetKeyDown.
    host.Frame(0.02f);
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, KMOD_NONE, 1); // auto-repeat is not a new press
    EXPECT_FALSE(rt::Input::GetKeyDown(rt::Key::Space));
    EXPECT_TRUE(rt::Input::GetKey(rt::Key::Space));
    Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    EXPECT_TRUE(rt::Input::GetKeyUp(rt::Key::Space));
}

TEST_F(EventPumpTest, WindowKeysBecomeActions) {
    EXPECT_EQ(Key(SDL_KEYDOWN, SDL_SCANCODE_F11), Action::ToggleFullscreen);
    EXPECT_EQ(Key(SDL_KEYDOWN, SDL_SCANCODE_F12), Action::Screenshot);
    // Return alone is a game key; with Alt it becomes an action and must not reach rt::Input as
    // well.
    EXPECT_EQ(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), Action::ToggleFullscreen);
    EXPECT_FALSE(rt::Input::GetKey(rt::Key::Return)) << "Alt+Enter belongs to the window";
    EXPECT_EQ(Plain(SDL_QUIT), Action::Quit);
    EXPECT_EQ(Window(SDL_WINDOWEVENT_SIZE_CHANGED), Action::Resized);
}

TEST_F(EventPumpTest, MouseIsPointerMinusOneInScreenPixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEMOTION, 100, 50);
    // (100, 50) in points is (200, 100) in pixels from the top, and 600 - 100 = 500 from the
    // bottom.
    EXPECT_EQ(rt::Input::pointerPosition(), (rt::Vec2{200, 500}));
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 0, SDL_BUTTON_RIGHT);
    // The right button is 3 in SDL and 1 here.
    EXPECT_TRUE(rt::Input::GetPointerButtonDown(1));
    // The top row maps to the full height, 600 - 0, not to 599.
    EXPECT_EQ(rt::Input::pointerPosition(), (rt::Vec2{20, 600}));
    Mouse(SDL_MOUSEBUTTONUP, 10, 0, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(rt::Input::GetPointerButtonUp(1));
    ASSERT_EQ(rt::Input::pointers().size(), 1u);
    EXPECT_EQ(rt::Input::pointers()[0].id, rt::Input::kMouse);
}

TEST_F(EventPumpTest, FingersArePointersOfTheirOwnAndTheirMouseEchoIsIgnored) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
    // SDL also sends touches as mouse events, marked with this id. Point (100, 75) is the very
    // spot of the finger, and counting it would make two pointers out of one touch.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 75, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    ASSERT_EQ(rt::Input::pointers().size(), 1u);
    const rt::Pointer* p = rt::Input::FindPointer(7);
    ASSERT_NE(p, nullptr);
    // 0.25 * 800 = 200 across, and 600 - 0.25 * 600 = 450 up.
    EXPECT_EQ(p->position, (rt::Vec2{200, 450}));
    EXPECT_TRUE(rt::Input::GetPointerButtonDown(0));
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    // A lifted finger can still be found, at its last position, until a frame has passed over it.
    EXPECT_EQ(rt::Input::FindPointer(7)->position, (rt::Vec2{400, 300}));
    EXPECT_TRUE(rt::Input::GetPointerButtonUp(0));
}

// A played-back run's screen shown inside the window: pointers land on it.
TEST_F(EventPumpTest, PointersLandOnALetterboxedScreen) {
    // A 400 x 600 upright screen in the 800 x 600 drawable pixels: bars left and right.
    rt::EventPump::SetLetterbox(rt::EventPump::Letterbox{.shownAt = {200, 0, 400, 600},
                                                         .width = 400,
                                                         .height = 600,
                                                         .windowWidth = 800,
                                                         .windowHeight = 600,
                                                         .windowDpi = 2});
    Mouse(SDL_MOUSEMOTION, 100, 50);
    // Pixel 200 across is where the left bar ends, so x is 200 - 200 = 0; the height fills the
    // window and y stays 500.
    EXPECT_EQ(rt::Input::pointerPosition(), (rt::Vec2{0, 500}));
    Finger(SDL_FINGERDOWN, 3, 0.5f, 0.75f);
    // The finger is at pixel (400, 450) from the top-left: 400 - 200 = 200 across and 600 - 450 =
    // 150 up.
    EXPECT_EQ(rt::Input::FindPointer(3)->position, (rt::Vec2{200, 150}));
    // Without the letterbox the same mouse position is measured from the window's edge again,
    // giving 200 instead of 0.
    rt::EventPump::SetLetterbox(std::nullopt);
    Mouse(SDL_MOUSEMOTION, 100, 50);
    EXPECT_EQ(rt::Input::pointerPosition(), (rt::Vec2{200, 500}));
}

// While a recorded run plays, the live input and the app's notifications go to the
// replay's controls; what the replay feeds reaches the game.
TEST_F(EventPumpTest, DivertedEventsAndNotificationsGoElsewhere) {
    host.Frame(0.02f);
    std::vector<rt::InputEvent::Kind> elsewhere;
    rt::InputTap::Divert([&elsewhere](const rt::InputEvent& e) { elsewhere.push_back(e.kind); });
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Plain(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_FALSE(rt::Input::GetKey(rt::Key::Space));
    EXPECT_TRUE(notes.empty());
    // Fed events pass the diversion by: this one reaches the listener as "blur" (code 0) and is
    // not added to elsewhere.
    rt::InputTap::Feed({.kind = rt::InputEvent::Kind::AppFocus, .id = 0, .code = 0, .at = {}});
    // An empty handler ends the diversion, so the next event is live again. Its "resume" arrives
    // although the matching pause was diverted and never reached the component.
    rt::InputTap::Divert({});
    Plain(SDL_APP_DIDENTERFOREGROUND);
    using K = rt::InputEvent::Kind;
    EXPECT_EQ(elsewhere, (std::vector<K>{K::KeyDown, K::AppFocus, K::AppPause}));
    EXPECT_EQ(notes, (std::vector<std::string>{"blur", "resume"}));
}

TEST_F(EventPumpTest, FocusAndBackgroundReachComponents) {
    host.Frame(0.02f);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Plain(SDL_APP_WILLENTERBACKGROUND);
    Plain(SDL_APP_DIDENTERFOREGROUND);
    // The background events of a phone and the focus events of a window stay two separate pairs,
    // delivered in the order they came.
    EXPECT_EQ(notes, (std::vector<std::string>{"blur", "focus", "pause", "resume"}));
}

// In the background the sound device is silent; a second word of it changes nothing.
TEST_F(EventPumpTest, TheBackgroundSilencesTheSoundDevice) {
    auto& mixer = host.Module<rt::AudioMixer>();
    host.Frame(0.02f);
    Plain(SDL_APP_WILLENTERBACKGROUND);
    Plain(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(mixer.output().paused());
    Plain(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(mixer.output().paused());
    // Two background events in a row give a single "pause", and one return to the foreground
    // undoes both.
    EXPECT_EQ(notes, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(EventPumpTest, ListenerCanKeepInputFromTheGameButNotNotifications) {
    int seen = 0;
    int id = rt::EventPump::AddListener([&](const SDL_Event&) {
        ++seen;
        // Returning true claims the event. That keeps key A from the game, yet the focus loss is
        // still passed on to components.
        return true;
    });
    host.Frame(0.02f);
    Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // The listener refers to a local variable, so it has to be removed before the test returns.
    // Key B comes after this, which is why only two events were seen.
    rt::EventPump::RemoveListener(id);
    Key(SDL_KEYDOWN, SDL_SCANCODE_B);
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(rt::Input::GetKey(rt::Key::A));
    EXPECT_TRUE(rt::Input::GetKey(rt::Key::B));
    EXPECT_EQ(notes, (std::vector<std::string>{"blur"}));
}

} // namespace
