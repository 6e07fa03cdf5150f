/*
 * Turns pointer events into a button state, a tint on its graphic and a click signal. The handlers
 * keep counts of pointers over and pressing the button, state derives the look from those counts
 * on demand, and ApplyTint passes it on.
 */
#include "Runtime/UI/Button.h"

#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/Graphic.h"

namespace rt {

Graphic* Button::target() const {
    // An assigned graphic wins; otherwise one on the same object is used, and there may be none.
    if (Graphic* g = targetGraphic.get())
        return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(object()); }

ButtonState Button::state() const {
    if (!IsInteractable())
        return ButtonState::Disabled;
    // Needs both counts, so dragging off while holding shows Normal, and returning shows Pressed
    // again.
    if (pressing_ > 0 && hovering_ > 0)
        return ButtonState::Pressed;
    if (hovering_ > 0)
        return ButtonState::Highlighted;
    return ButtonState::Normal;
}

void Button::ApplyTint() {
    Graphic* g = target();
    if (!g)
        return;
    switch (state()) {
    case ButtonState::Normal:
        g->SetTint(tints.normal);
        break;
    case ButtonState::Highlighted:
        g->SetTint(tints.highlighted);
        break;
    case ButtonState::Pressed:
        g->SetTint(tints.pressed);
        break;
    case ButtonState::Disabled:
        g->SetTint(tints.disabled);
        break;
    }
}

void Button::WhenDisabled() {
    // Forgets pointers still counted; their later exit or up events find 0 and cannot push a count
    // below it.
    hovering_ = 0;
    pressing_ = 0;
    if (Graphic* g = target())
        g->SetTint(Color::White());
}

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable())
        onClick.Emit();
}

void Button::OnPointerEnter(const PointerEvent&) {
    // A count instead of a flag: when one of two pointers leaves, the button stays highlighted.
    ++hovering_;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEvent&) {
    if (hovering_ > 0)
        --hovering_;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEvent&) {
    ++pressing_;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    if (pressing_ > 0)
        --pressing_;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

} // namespace rt
