/*
 * Swaps a rect between two stored placements: each late frame compares the screen's shape with the
 * one last applied and rewrites the rect only when they differ.
 */
#include "Runtime/UI/OrientationLayout.h"

#include "Runtime/Input/Screen.h"
#include "Runtime/UI/RectTransform.h"

namespace rt {

// A square screen counts as landscape.
bool OrientationLayout::IsPortrait() { return Screen::height() > Screen::width(); }

void OrientationLayout::Apply() {
    const bool upright = IsPortrait();
    const RectPlacement& p = upright ? portrait : landscape;
    auto& rect = RectTransform::On(object());
    rect.SetAnchors(p.anchorMin, p.anchorMax);
    rect.SetPivot(p.pivot);
    rect.SetSizeDelta(p.size);
    rect.SetAnchoredPosition(p.position);
    applied_ = upright ? 1 : 0;
}

void OrientationLayout::LateFrame() {
    if (applied_ != (IsPortrait() ? 1 : 0))
        Apply();
}

} // namespace rt
