#pragma once
// Pointer events the UI delivers to components on the element a pointer hits.
// A component opts in by deriving from PointerHandler as well as from Component;
// every live handler on the nearest object (the hit element or an ancestor) that
// has one receives the events of that pointer.
#include "Runtime/Core/Math.h"

namespace rt {

struct PointerEvent {
    int pointerId = -1; // rt::Input::kMouse or a finger id
    Vec2 position;      // screen pixels, origin bottom-left
    Vec2 delta;         // movement since the last event of this pointer
    Vec2 pressPosition; // where the press began
};

class PointerHandler {
public:
    virtual void OnPointerEnter(const PointerEvent& /*e*/) {}
    virtual void OnPointerExit(const PointerEvent& /*e*/) {}
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    // Down and up on the same element.
    virtual void OnPointerClick(const PointerEvent& /*e*/) {}
    // The pointer moved while pressed; goes to the element the press began on.
    virtual void OnPointerDrag(const PointerEvent& /*e*/) {}

protected:
    PointerHandler() = default;
    virtual ~PointerHandler() = default;
};

} // namespace rt
