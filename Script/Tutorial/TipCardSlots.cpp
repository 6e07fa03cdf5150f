#include "Script/Tutorial/TipCardSlots.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/Event/MagnifyArea.h"
#include "Script/Tutorial/PlayInSight.h"

#include <algorithm>

namespace game {

const std::vector<rt::RectPlacement>& TipCardSlots::slots() const {
    return rt::OrientationLayout::IsPortrait() ? portrait : landscape;
}

void TipCardSlots::Take(std::size_t index) {
    const auto& places = slots();
    if (index >= places.size())
        return;
    const rt::RectPlacement& p = places[index];
    auto& rect = rt::RectTransform::On(object());
    rect.SetAnchors(p.anchorMin, p.anchorMax);
    rect.SetPivot(p.pivot);
    rect.SetSizeDelta(p.size);
    rect.SetAnchoredPosition(p.position);
    chosen = index;
}

bool TipCardSlots::IsClear() const {
    const rt::Rect box = PlayInSight::ScreenBoxOf(rt::RectTransform::On(object()));
    auto hides = [&](const rt::Rect& b) { return PlayInSight::Overlap(box, b); };
    const auto play = PlayInSight::ScreenBoxes();
    if (std::any_of(play.begin(), play.end(), hides))
        return false;
    // The lens's canvas is drawn over the tips'.
    for (const MagnifyArea* lens : rt::FindAll<MagnifyArea>())
        if (const auto* r = lens->GetComponent<rt::RectTransform>(); r && hides(PlayInSight::ScreenBoxOf(*r)))
            return false;
    return true;
}

void TipCardSlots::Choose() {
    choseUpright = rt::OrientationLayout::IsPortrait() ? 1 : 0;
    const std::size_t count = slots().size();
    for (std::size_t i = 0; i < count; ++i) {
        Take(i);
        if (IsClear())
            return;
    }
    Take(0);
}

void TipCardSlots::LateFrame() {
    if (choseUpright != (rt::OrientationLayout::IsPortrait() ? 1 : 0))
        Choose();
}

} // namespace game
