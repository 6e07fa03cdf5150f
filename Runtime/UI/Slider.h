#pragma once
// A value between minValue and maxValue, shown by a fill rect that grows from the
// start edge and a handle at the value, set by pressing or dragging the pointer
// along the slider.
//
// Setting the value notifies the onValueChanged listeners only when the value
// actually changes. A listener that sets the value of its own slider changes it
// without a second notification, so feedback between a slider and what it
// controls always ends after one pass.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Signal.h"
#include "Runtime/UI/PointerHandler.h"

namespace rt {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Component, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;   // anchored to cover [start, value] of its parent
    Ref<RectTransform> handleRect; // anchored at the value inside its parent
    Signal<float> onValueChanged;

    // Within [minValue, maxValue] (rounded when wholeNumbers), whatever the range
    // was when it was set.
    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    bool IsInteractable() const;
    // Moves the fill and the handle to the current value.
    void UpdateVisuals();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;

protected:
    void LateFrame() override { UpdateVisuals(); }
    void WhenEnabled() override { UpdateVisuals(); }

private:
    float Conform(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 screen);

    float value_ = 0;
    bool notifying_ = false;
};

} // namespace rt
