#pragma once
// A pressable control: a click (pointer down and up on it) calls the onClick
// listeners while it is interactable. Its state tints the target graphic: normal,
// highlighted while the pointer hovers, pressed while held over it, disabled
// when it or a canvas group above it is not interactable.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Signal.h"
#include "Runtime/UI/PointerHandler.h"

namespace rt {

class Graphic;

struct ButtonTints {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

class Button final : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // none = the graphic on the button's own object
    ButtonTints tints;
    Signal<> onClick;

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    ButtonState state() const;
    // Clicks from code (keyboard, autopilot): the listeners run if interactable.
    void Click();

    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void LateFrame() override { ApplyTint(); }
    void WhenEnabled() override { ApplyTint(); }
    void WhenDisabled() override;

private:
    Graphic* target() const;
    void ApplyTint();

    int hovering_ = 0; // pointers over it
    int pressing_ = 0; // pointers holding it
};

} // namespace rt
