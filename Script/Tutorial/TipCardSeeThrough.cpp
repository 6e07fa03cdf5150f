/*
 * Each late frame compares the card's screen box with the play's boxes and moves the group's alpha
 * towards the matching goal.
 */
#include "Script/Tutorial/TipCardSeeThrough.h"

#include "Runtime/Core/Time.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/Tutorial/PlayInSight.h"

#include <algorithm>

namespace game {

void TipCardSeeThrough::LateFrame() {
    if (!group) {
        rt::CanvasGroup* found = GetComponent<rt::CanvasGroup>();
        group = found ? found : &object().AddComponent<rt::CanvasGroup>();
    }
    rt::CanvasGroup& g = *group;
    const rt::RectTransform* rect = card.get();
    if (!rect || !rect->object().activeInHierarchy()) {
        g.alpha = 1;
        // Clearing wasShown makes the next appearance start at its goal instead of easing from an
        // old alpha.
        wasShown = playUnder = false;
        return;
    }
    const rt::Rect box = PlayInSight::ScreenBoxOf(*rect);
    const auto boxes = PlayInSight::ScreenBoxes();
    playUnder = std::any_of(boxes.begin(), boxes.end(),
                            [&](const rt::Rect& b) { return PlayInSight::Overlap(box, b); });
    const float target = playUnder ? seeThroughAlpha : 1;
    // A card that has just appeared is still fading in: it starts at its goal.
    if (!wasShown || easeSeconds <= 0) {
        g.alpha = target;
    } else {
        // Unscaled time keeps the ease going while the game is paused. With 0.3 and 0.15 s the
        // rate is about 4.67 a second, or 0.07 in a 0.015 s frame; min and max stop it at the
        // target.
        const float step = (1 - seeThroughAlpha) / easeSeconds * rt::Time::unscaledDeltaTime();
        g.alpha = g.alpha < target ? std::min(g.alpha + step, target) : std::max(g.alpha - step, target);
    }
    wasShown = true;
}

} // namespace game
