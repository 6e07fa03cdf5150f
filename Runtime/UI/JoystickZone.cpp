/*
 * Passes pointer events on to a separate stick after moving its base to suit the finger. A press
 * is taken only while floating, with no finger held and a stick assigned; from then on only that
 * pointer id is followed, until GoHome clears the hold. SetFloating also decides whether the
 * stick's own graphic catches the pointer.
 */
#include "Runtime/UI/JoystickZone.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Graphic.h"
#include "Runtime/UI/Joystick.h"
#include "Runtime/UI/RectTransform.h"

namespace rt {

namespace {

RectTransform* BaseOf(Joystick* stick) { return stick ? stick->GetComponent<RectTransform>() : nullptr; }

} // namespace

void JoystickZone::OnStart() {
    if (RectTransform* base = BaseOf(stick.get())) {
        // Recorded before any press can move the base; until it is known, GoHome leaves the base
        // where it is.
        home_ = base->anchoredPosition();
        homeKnown_ = true;
    }
    SetFloating(floating);
}

void JoystickZone::SetFloating(bool on) {
    if (held_)
        GoHome();
    floating = on;
    Joystick* s = stick.get();
    // Floating, every press goes through the area; fixed, the base takes its own.
    if (s)
        if (Graphic* g = s->GetComponent<Graphic>())
            g->raycastTarget = !on;
    ShowResting(on);
}

void JoystickZone::OnPointerDown(const PointerEvent& e) {
    Joystick* s = stick.get();
    if (!floating || held_ || !s)
        return;
    held_ = true;
    pointer_ = e.pointerId;
    // The base moves before the stick sees the press, so the stick starts centred under the finger
    // instead of jumping to one side.
    MoveBaseUnder(e.position, false);
    ShowResting(false);
    s->OnPointerDown(e);
}

void JoystickZone::OnPointerDrag(const PointerEvent& e) {
    Joystick* s = stick.get();
    if (!held_ || e.pointerId != pointer_ || !s)
        return;
    // Again the base goes first: the stick measures the finger from the base's new place.
    MoveBaseUnder(e.position, true);
    s->OnPointerDrag(e);
}

void JoystickZone::OnPointerUp(const PointerEvent& e) {
    if (!held_ || e.pointerId != pointer_)
        return;
    // The stick is released if it still exists, but the hold ends either way.
    if (Joystick* s = stick.get())
        s->OnPointerUp(e);
    GoHome();
}

void JoystickZone::WhenDisabled() {
    if (held_)
        GoHome();
}

void JoystickZone::MoveBaseUnder(Vec2 screen, bool onlyPastRim) {
    RectTransform* base = BaseOf(stick.get());
    if (!base)
        return;
    auto local = base->ScreenToLocalPoint(screen);
    if (!local)
        return;
    Vec2 shift = *local - base->rect().Center();
    if (onlyPastRim) {
        const float radius = base->rect().width / 2;
        const float length = shift.Length();
        if (length <= radius || length <= 0)
            return;
        // Keeps only the part beyond the rim: at length 150 and radius 100 the shift shrinks to
        // 50, which leaves the finger on the rim.
        shift = shift * ((length - radius) / length);
    }
    // Canvas units of the base's own frame; an unscaled base moves by the same amount.
    const Vec3 scale = base->localScale();
    base->SetAnchoredPosition(base->anchoredPosition() + Vec2{shift.x * scale.x, shift.y * scale.y});
}

void JoystickZone::GoHome() {
    held_ = false;
    if (RectTransform* base = BaseOf(stick.get()); base && homeKnown_)
        base->SetAnchoredPosition(home_);
    ShowResting(floating);
}

void JoystickZone::ShowResting(bool resting) {
    Joystick* s = stick.get();
    if (!s)
        return;
    if (CanvasGroup* group = s->GetComponent<CanvasGroup>())
        group->alpha = resting ? idleAlpha : 1.0f;
}

} // namespace rt
