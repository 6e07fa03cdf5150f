#pragma once
// Turns SDL's game controller events into rt::Gamepad: a controller plugged in is
// opened and announced with its name and button style, one pulled out is closed
// and forgotten, and its buttons and axes are passed on (stick y flipped to point
// up, values scaled to [-1, 1]). Pads present at start-up arrive as plug-ins too.
#include <SDL.h>

namespace rt {

class GamepadPump final {
public:
    // True when the event was a controller event (and has been handled).
    static bool Handle(const SDL_Event& event);
    // Runs the motors of every open controller that has them, strength 0..1.
    static void RumbleAll(float strength, int milliseconds);
    // Closes every open controller (before SDL shuts down).
    static void CloseAll();
};

} // namespace rt
