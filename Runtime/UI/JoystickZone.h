#pragma once
// Makes an on-screen stick float: the object's rect is a touch area (a raycast
// target under the stick, e.g. the left half of the screen). A press anywhere in
// it moves the stick's base under the finger and grabs the stick with that
// finger; dragging past the rim pulls the base along, so the stick stays under
// the thumb; lifting the finger lets go and the base returns home. While the
// stick rests, a canvas group on its base (if any) shows it at `idleAlpha`.
// With `floating` off the area ignores presses and the stick stays where it is.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Runtime/UI/PointerHandler.h"

namespace rt {

class Joystick;

class JoystickZone final : public Component, public PointerHandler {
public:
    Ref<Joystick> stick;
    bool floating = true;
    float idleAlpha = 0.45f;

    void SetFloating(bool on);
    bool held() const { return held_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void OnStart() override;
    void WhenDisabled() override;

private:
    void MoveBaseUnder(Vec2 screen, bool onlyPastRim);
    void GoHome();
    void ShowResting(bool resting);

    Vec2 home_{};
    bool homeKnown_ = false;
    bool held_ = false;
    int pointer_ = 0;
};

} // namespace rt
