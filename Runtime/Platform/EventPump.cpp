/*
 * Routes one SDL event at a time through Handle: first to the listeners, then to GamepadPump, and
 * last through a switch that feeds Input, notifies the host or returns an Action for the caller to
 * carry out. Mouse and finger positions are converted on the way by FromWindow and FromNormalised,
 * which both go through OnLetterbox while a letterbox is set. The listeners and the letterbox are
 * shared by the whole process, not kept per host, so they stay until someone removes them.
 */
#include "Runtime/Platform/EventPump.h"

#include "Runtime/Core/Host.h"
#include "Runtime/Input/Input.h"
#include "Runtime/Input/InputTap.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Platform/AppLifecycle.h"
#include "Runtime/Platform/GamepadPump.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace rt {

namespace {

struct ListenerEntry {
    int id;
    EventPump::Listener listener;
};

// A static inside a function is built on first use, so a listener can be added even while other
// static objects are being set up.
std::vector<ListenerEntry>& Listeners() {
    static std::vector<ListenerEntry> all;
    return all;
}
int gNextListener = 1;

std::optional<EventPump::Letterbox>& Boxed() {
    static std::optional<EventPump::Letterbox> box;
    return box;
}

// A drawable pixel of the window (top-left origin) on the game's letterboxed screen.
Vec2 OnLetterbox(const EventPump::Letterbox& b, float px, float py) {
    // A shown area of zero size counts as one pixel, which keeps the divisions below defined.
    const float w = static_cast<float>(std::max(1, b.shownAt.w)),
                h = static_cast<float>(std::max(1, b.shownAt.h));
    // With a 400 wide game screen shown 800 wide from x = 100, pixel 500 becomes (500 - 100) * 400
    // / 800 = 200. Nothing is clamped: pixel 60, in the left bar, becomes -20.
    const float gx = (px - static_cast<float>(b.shownAt.x)) * static_cast<float>(b.width) / w;
    const float gy = (py - static_cast<float>(b.shownAt.y)) * static_cast<float>(b.height) / h;
    return {gx, static_cast<float>(b.height) - gy};
}

// Window points to screen pixels: scaled to the drawable size, y flipped.
Vec2 FromWindow(int x, int y) {
    // SDL reports the mouse in window points, while the letterbox is measured in drawable pixels,
    // hence the scaling by windowDpi first.
    if (const auto& b = Boxed())
        return OnLetterbox(*b, static_cast<float>(x) * b->windowDpi, static_cast<float>(y) * b->windowDpi);
    // At scale 2 on a screen 1440 pixels high, a y of 100 points from the top becomes 1440 - 200 =
    // 1240 from the bottom.
    const float scale = Screen::dpiScale();
    return {static_cast<float>(x) * scale,
            static_cast<float>(Screen::height()) - static_cast<float>(y) * scale};
}

// SDL gives finger positions as fractions of the window, from the top left. On a 1280 × 720 screen
// (0.25, 0.25) becomes (320, 540).
Vec2 FromNormalised(float x, float y) {
    if (const auto& b = Boxed())
        return OnLetterbox(*b, x * static_cast<float>(b->windowWidth),
                           y * static_cast<float>(b->windowHeight));
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

// Keeps the low 31 bits of SDL's 64-bit id, so the result is not negative and stays the same from
// a finger's press to its release.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7FFFFFFF); } // never the mouse's -1

// The game counts left, right, middle as 0, 1, 2, whereas SDL puts middle before right. Other
// buttons give -1, which Handle drops.
int ButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// The events a listener may keep from the game. Anything else, such as quit, resize, focus or a
// controller event, goes on even when a listener returned true.
bool IsInputEvent(Uint32 type) {
    switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return true;
    default:
        return false;
    }
}

} // namespace

// Letters, digits 1 to 9 and F1 to F12 are mapped by their distance from the first of the run, so
// Key must list them in the same unbroken order: C is two after A in both. Keys without a
// counterpart give nullopt.
std::optional<Key> EventPump::KeyFor(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    // SDL numbers the digit row 1..9, then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc == SDL_SCANCODE_0)
        return Key::Alpha0;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_UP:
        return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
        return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
        return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return Key::RightArrow;
    default:
        return std::nullopt;
    }
}

EventPump::Action EventPump::Handle(const SDL_Event& e, Host& host) {
    bool consumed = false;
    // The listener is called before consumed is tested, so the later ones still see an event that
    // an earlier one took.
    for (std::size_t i = 0; i < Listeners().size(); ++i)
        consumed = Listeners()[i].listener(e) || consumed;
    if (consumed && IsInputEvent(e.type))
        return Action::None;
    if (GamepadPump::Handle(e))
        return Action::None;

    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        return Action::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
        AppLifecycle::EnterBackground(host);
        return Action::None;
    case SDL_APP_DIDENTERFOREGROUND:
        AppLifecycle::EnterForeground(host);
        return Action::None;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The host hears of a focus change only if InputTap lets the event through; code 1
            // means gained, 0 lost.
            if (InputTap::Let({.kind = InputEvent::Kind::AppFocus, .id = 0, .code = 1, .at = {}}))
                host.NotifyFocus(true);
            return Action::None;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (InputTap::Let({.kind = InputEvent::Kind::AppFocus, .id = 0, .code = 0, .at = {}}))
                host.NotifyFocus(false);
            return Action::None;
        // SDL sends this for size changes made by the program as well as by the user, so switching
        // to fullscreen is covered too.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return Action::Resized;
        default:
            return Action::None;
        }
    case SDL_KEYDOWN: {
        // A held key repeats its down event; dropping the repeats leaves one press per key stroke.
        if (e.key.repeat)
            return Action::None;
        const SDL_Scancode sc = e.key.keysym.scancode;
        if (sc == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))
            return Action::ToggleFullscreen; // Alt+Enter is the window's, not the game's
        if (auto key = KeyFor(sc))
            Input::PressKey(*key);
        // Unlike Alt+Enter, F11 and F12 have already been passed to Input above, so the game sees
        // them as well.
        if (sc == SDL_SCANCODE_F11)
            return Action::ToggleFullscreen;
        if (sc == SDL_SCANCODE_F12)
            return Action::Screenshot;
        return Action::None;
    }
    case SDL_KEYUP:
        if (auto key = KeyFor(e.key.keysym.scancode))
            Input::ReleaseKey(*key);
        return Action::None;
    case SDL_MOUSEMOTION:
        // SDL can also report a touch as mouse movement; taking that too would move the mouse
        // pointer along with the finger.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            Input::MovePointer(Input::kMouse, FromWindow(e.motion.x, e.motion.y));
        return Action::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = ButtonIndex(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || button < 0)
            return Action::None; // fingers arrive as finger events of their own
        Vec2 at = FromWindow(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            Input::PressPointer(Input::kMouse, at, button);
        } else {
            // ReleasePointer takes no position, so the pointer is first moved to where the button
            // came up; otherwise the release would count at the last reported place.
            Input::MovePointer(Input::kMouse, at);
            Input::ReleasePointer(Input::kMouse, button);
        }
        return Action::None;
    }
    case SDL_FINGERDOWN:
        Input::PressPointer(FingerId(e.tfinger.fingerId), FromNormalised(e.tfinger.x, e.tfinger.y));
        return Action::None;
    case SDL_FINGERMOTION:
        Input::MovePointer(FingerId(e.tfinger.fingerId), FromNormalised(e.tfinger.x, e.tfinger.y));
        return Action::None;
    case SDL_FINGERUP:
        // Moved first for the same reason as the mouse: the finger may have lifted away from its
        // last motion event.
        Input::MovePointer(FingerId(e.tfinger.fingerId), FromNormalised(e.tfinger.x, e.tfinger.y));
        Input::ReleasePointer(FingerId(e.tfinger.fingerId));
        return Action::None;
    default:
        return Action::None;
    }
}

int EventPump::AddListener(Listener listener) {
    // Ids count up and are not handed out again, so a stale id cannot remove someone else's
    // listener.
    int id = gNextListener++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

// Passing nullopt goes back to mapping positions onto the whole screen.
void EventPump::SetLetterbox(std::optional<Letterbox> letterbox) { Boxed() = letterbox; }

void EventPump::RemoveListener(int id) {
    std::erase_if(Listeners(), [id](const ListenerEntry& l) { return l.id == id; });
}

} // namespace rt
