/*
 * Turns one pointer's position into a stick value. Press and drag both go through Follow, which
 * sets the value and the handle together; Release resets both.
 */
#include "Runtime/UI/Joystick.h"

#include "Runtime/UI/RectTransform.h"

namespace rt {

void Joystick::OnPointerDown(const PointerEvent& e) {
    if (held_)
        return; // a second finger does not take the stick
    held_ = true;
    pointer_ = e.pointerId;
    Follow(e.position);
}

void Joystick::OnPointerDrag(const PointerEvent& e) {
    if (held_ && e.pointerId == pointer_)
        Follow(e.position);
}

void Joystick::OnPointerUp(const PointerEvent& e) {
    if (held_ && e.pointerId == pointer_)
        Release();
}

void Joystick::Follow(Vec2 screen) {
    const RectTransform* base = GetComponent<RectTransform>();
    if (!base)
        return;
    auto local = base->ScreenToLocalPoint(screen);
    Rect r = base->rect();
    Vec2 radius{r.width / 2, r.height / 2};
    // The stick stays held here and keeps its last value.
    if (!local || radius.x <= 0 || radius.y <= 0)
        return;
    Vec2 v = *local - r.Center();
    // Each axis is divided by its own half size, so the rim has length 1 even on an oval base.
    v = {v.x / radius.x, v.y / radius.y};
    float length = v.Length();
    // Past the rim only the direction counts: (3, 4) becomes (0.6, 0.8).
    if (length > 1)
        v = v / length;
    if (length < deadZone)
        v = {};
    input_ = v;
    if (RectTransform* h = handle.get())
        h->SetAnchoredPosition({v.x * radius.x * handleRange, v.y * radius.y * handleRange});
}

void Joystick::Release() {
    held_ = false;
    input_ = {};
    if (RectTransform* h = handle.get())
        h->SetAnchoredPosition({0, 0});
}

} // namespace rt
