#pragma once
// A control that reports being held: pressed when a pointer goes down on it,
// released when that pointer lifts (anywhere) or the control goes away.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Signal.h"
#include "Runtime/UI/PointerHandler.h"

namespace rt {

class HoldButton final : public Component, public PointerHandler {
public:
    Signal<> onPressed;
    Signal<> onReleased;

    bool held() const { return pointers_ > 0; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

protected:
    void WhenDisabled() override;

private:
    int pointers_ = 0;
};

} // namespace rt
