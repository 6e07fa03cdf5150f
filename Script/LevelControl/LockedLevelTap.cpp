/*
 * Answers taps on a locked level's button with a hint and a short shake. An image over the button
 * catches the tap only while the button is locked; Tap starts the countdown and EveryFrame plays
 * it out.
 */
#include "Script/LevelControl/LockedLevelTap.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Core/Time.h"
#include "Runtime/UI/Button.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/LevelControl/TimedHint.h"

#include <algorithm>
#include <cmath>

namespace game {

void LockedLevelTap::OnStart() { CatchTaps(); }

void LockedLevelTap::CatchTaps() {
    // Over an unlocked button the area lets every ray through to it.
    const rt::Button* b = lockedButton.get();
    if (auto* image = GetComponent<rt::Image>())
        image->raycastTarget = b && !b->interactable;
}

void LockedLevelTap::OnPointerClick(const rt::PointerEvent& /*e*/) { Tap(); }

void LockedLevelTap::Tap() {
    const rt::Button* b = lockedButton.get();
    if (!b || b->interactable)
        return;
    if (TimedHint* h = hint.get())
        h->Show(hintText);
    if (rt::RectTransform* r = shaken.get()) {
        // The rest position is taken only when no shake is running; a second tap midway would
        // otherwise store a displaced one.
        if (shakeLeft <= 0)
            restAt = r->anchoredPosition();
        shakeLeft = shakeSeconds;
    }
}

void LockedLevelTap::EveryFrame() {
    CatchTaps();
    if (shakeLeft <= 0)
        return;
    // Unscaled time keeps the shake moving at time scale 0.
    shakeLeft = std::max(0.0f, shakeLeft - rt::Time::unscaledDeltaTime());
    rt::RectTransform* r = shaken.get();
    if (!r)
        return;
    // Four swings that die away, then back to rest.
    const float done = 1 - shakeLeft / std::max(shakeSeconds, 1e-4f);
    // At done = 1/16 the sine peaks and the swing is 15/16 of shakeWidth; at done = 1 it's 0, so
    // the last frame lands on restAt.
    const float swing = std::sin(done * 8 * 3.14159265f) * shakeWidth * (1 - done);
    r->SetAnchoredPosition({restAt.x + swing, restAt.y});
}

} // namespace game
