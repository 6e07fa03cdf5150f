#pragma once
// The rumble of harm, while `on` (an option, off unless chosen): a short one when
// the player loses a life, a long one when the big fish swallows it, on whatever
// rt::Rumble reaches (game controllers, a phone in the browser). The player and the
// big fish tell the scene's HarmRumble through the static calls; a scene without
// one stays still.
#include "Runtime/Core/Component.h"

namespace game {

class HarmRumble final : public rt::Component {
public:
    bool on = false;
    float lifeLostStrength = 0.6f;
    float lifeLostSeconds = 0.2f;
    float swallowedStrength = 1;
    float swallowedSeconds = 1;

    static void LifeLost();
    static void Swallowed();

private:
    bool swallowed = false; // the big fish's touch may arrive twice before the belly loads
};

} // namespace game
