#pragma once
// An on-screen stick: the object's rect is the base, `handle` a child rect
// anchored at its centre. Pressing the base grabs the stick with that pointer;
// the handle then follows the pointer within the base's radius and the axes read
// where it is, each in [-1, 1]. Releasing snaps it back to the centre. Only the
// pointer that grabbed it moves it, so other fingers work other controls.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Runtime/UI/PointerHandler.h"

namespace rt {

class RectTransform;

class Joystick final : public Component, public PointerHandler {
public:
    Ref<RectTransform> handle;
    float handleRange = 1; // how far the handle travels, in base radii
    float deadZone = 0;    // stick lengths below this read as centred

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vec2 direction() const { return input_; }
    bool held() const { return held_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void WhenDisabled() override { Release(); }

private:
    void Follow(Vec2 screen);
    void Release();

    Vec2 input_{};
    bool held_ = false;
    int pointer_ = 0;
};

} // namespace rt
