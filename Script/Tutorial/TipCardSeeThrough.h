#pragma once
// Keeps the play visible through a tip: while the player's fish, or a danger near
// it, is under the card, the card eases to `seeThroughAlpha`, and back to opaque
// once it is clear. It drives a canvas group of its own, on its object above the
// card, so it multiplies with the tip's own fade instead of fighting it; the card's
// button still takes presses while faint.
#include "Runtime/Core/Component.h"

namespace rt {
class CanvasGroup;
class RectTransform;
} // namespace rt

namespace game {

class TipCardSeeThrough final : public rt::Component {
public:
    rt::Ref<rt::RectTransform> card;
    float seeThroughAlpha = 0.3f;
    float easeSeconds = 0.15f; // from opaque to see-through, and back

    // The play under the card this frame.
    bool IsSeeThrough() const { return playUnder; }

protected:
    void LateFrame() override;

private:
    rt::Ref<rt::CanvasGroup> group;
    bool wasShown = false;
    bool playUnder = false;
};

} // namespace game
