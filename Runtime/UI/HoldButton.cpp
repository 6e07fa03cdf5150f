/*
 * Counts pointers so that only the first press and the last release emit.
 */
#include "Runtime/UI/HoldButton.h"

namespace rt {

void HoldButton::OnPointerDown(const PointerEvent&) {
    if (pointers_++ == 0)
        onPressed.Emit();
}

void HoldButton::OnPointerUp(const PointerEvent&) {
    if (pointers_ > 0 && --pointers_ == 0)
        onReleased.Emit();
}

void HoldButton::WhenDisabled() {
    if (pointers_ > 0) {
        // Cleared first, so listeners asking held() read false.
        pointers_ = 0;
        onReleased.Emit();
    }
}

} // namespace rt
