/*
 * Tries each place by actually moving the card there and measuring the result against the play and
 * the named UI. Choose runs on enabling and when LateFrame finds that the screen's shape has
 * changed.
 */
#include "Script/Tutorial/TipCardSlots.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Graphic.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/Tutorial/PlayInSight.h"

#include <algorithm>

namespace game {

namespace {

// The screen boxes of everything drawn under the object, itself included.
void ShownBoxes(const rt::SceneObject& o, std::vector<rt::Rect>& out) {
    // An inactive object cuts off its whole branch, but one without an enabled graphic still has
    // its children searched.
    if (!o.activeInHierarchy())
        return;
    const auto* graphic = o.GetComponent<rt::Graphic>();
    const auto* rect = o.GetComponent<rt::RectTransform>();
    if (graphic && graphic->enabled() && rect)
        out.push_back(PlayInSight::ScreenBoxOf(*rect));
    for (std::size_t i = 0; i < o.childCount(); ++i)
        ShownBoxes(o.child(i), out);
}

} // namespace

const std::vector<rt::RectPlacement>& TipCardSlots::slots() const {
    return rt::OrientationLayout::IsPortrait() ? portrait : landscape;
}

void TipCardSlots::Take(std::size_t index) {
    const auto& places = slots();
    // An index past the list changes nothing, so with no places for this shape the card keeps its
    // layout.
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
    std::vector<rt::Rect> covered = PlayInSight::ScreenBoxes();
    // Names not found in the current scene are passed over.
    for (const std::string& name : keepClearOf)
        if (const rt::SceneObject* o = rt::Scene::Current().FindObject(name))
            ShownBoxes(*o, covered);
    return std::none_of(covered.begin(), covered.end(),
                        [&](const rt::Rect& b) { return PlayInSight::Overlap(box, b); });
}

void TipCardSlots::Choose() {
    // Recorded before the search, so LateFrame does not choose again until the shape changes.
    choseUpright = rt::OrientationLayout::IsPortrait() ? 1 : 0;
    const std::size_t count = slots().size();
    for (std::size_t i = 0; i < count; ++i) {
        // The card must be moved before the test, because IsClear measures where it is now.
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
