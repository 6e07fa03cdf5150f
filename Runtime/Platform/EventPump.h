#pragma once
// Turns SDL events into the runtime's input and notifications: keys by scancode
// into rt::Key, the mouse into pointer -1 and fingers into pointers of their own
// ids (positions in screen pixels, bottom-left origin), window focus and the
// application going to the background or coming back into focus and pause
// notifications; game controller events go on to GamepadPump. Window-level
// requests (quit, fullscreen, screenshot, resize) are handed back to the
// application loop.
#include "Runtime/Input/Key.h"

#include <SDL.h>

#include <functional>
#include <optional>

namespace rt {

class Host;

class EventPump final {
public:
    enum class Action { None, Quit, ToggleFullscreen, Screenshot, Resized };
    // Sees every event first; returning true keeps a key, mouse or finger event
    // from the game (the debug overlay takes the keyboard this way).
    using Listener = std::function<bool(const SDL_Event&)>;

    static std::optional<Key> KeyFor(SDL_Scancode scancode);
    static Action Handle(const SDL_Event& event, Host& host);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // While the game's screen is shown scaled inside the window (LetterboxScreen),
    // pointers are placed on the game's screen: the part of the window it fills, in
    // drawable pixels, the game screen's size, and the window's drawable pixels per point.
    struct Letterbox {
        SDL_Rect shownAt{};
        int width = 0, height = 0;
        int windowWidth = 0, windowHeight = 0;
        float windowDpi = 1;
    };
    static void SetLetterbox(std::optional<Letterbox> letterbox);
};

} // namespace rt
