#pragma once
// What a tip must never hide: the player's fish and the fish close to it that
// would cost it a life (by the rule in force; a fish in the blind box's disguise
// keeps its secret), and the bully fish, as rectangles on the screen (pixels,
// origin bottom-left).
#include "Runtime/Core/Math.h"

#include <vector>

namespace rt {
class RectTransform;
}

namespace game {

class PlayInSight final {
public:
    // World units around the player within which a danger counts: a big fish this
    // close (they swim 4.5 to 6 units a second) is a second or two from a bite.
    static constexpr float kDangerRadius = 8;

    static std::vector<rt::Rect> ScreenBoxes(float dangerRadius = kDangerRadius);
    static bool Overlap(const rt::Rect& a, const rt::Rect& b);
    // The screen rectangle a UI element covers.
    static rt::Rect ScreenBoxOf(const rt::RectTransform& rect);
};

} // namespace game
