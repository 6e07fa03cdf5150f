/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. Presses and
 * drags become a fraction along the track, which reaches Set by way of SetNormalizedValue; Set
 * stores the value, moves the visuals and notifies. Reading conforms the stored number again, so a
 * range changed later still holds.
 */
#include "Runtime/UI/Slider.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

float Slider::Conform(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let a NaN through, so it becomes the low end.
    if (std::isnan(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range: in 0.5 to 3.5, 3.5 rounds to 4 and is brought back to 3. A
    // range without a whole number, such as 0.2 to 0.8, is left unrounded.
    if (wholeNumbers && std::ceil(lo) <= std::floor(hi))
        v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

float Slider::value() const { return Conform(value_); }

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (maxValue == minValue)
        return 0;
    return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }

void Slider::Set(float v, bool notify) {
    // Both sides are compared as value() reports them: with whole numbers, setting 2.3 over 2
    // changes nothing and stays silent.
    float before = value();
    value_ = Conform(v);
    float now = value();
    if (now == before)
        return;
    UpdateVisuals();
    if (!notify || notifying_)
        return;
    notifying_ = true;
    onValueChanged.Emit(now);
    notifying_ = false;
}

bool Slider::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(object()); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    auto axis = [&](float lo, float hi, float across0, float across1) {
        return vertical ? std::pair<Vec2, Vec2>{{across0, lo}, {across1, hi}}
                        : std::pair<Vec2, Vec2>{{lo, across0}, {hi, across1}};
    };
    if (RectTransform* fill = fillRect.get()) {
        // At n 0.3 a reversed fill covers 0.7 to 1 and its handle sits at 0.7.
        auto [lo, hi] = reverse ? axis(1 - n, 1, 0, 1) : axis(0, n, 0, 1);
        // This runs every late frame, and SetAnchors places the rect again even when nothing
        // changed.
        if (fill->anchorMin() != lo || fill->anchorMax() != hi)
            fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reverse ? 1 - n : n;
        auto [lo, hi] = axis(at, at, 0, 1);
        if (handle->anchorMin() != lo || handle->anchorMax() != hi)
            handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // The track is what the handle (else the fill) moves in; without either, the slider itself.
    const RectTransform* track = nullptr;
    for (const RectTransform* part : {handleRect.get(), fillRect.get()})
        if (!track && part && part->object().parent())
            track = part->object().parent()->GetComponent<RectTransform>();
    if (!track)
        track = GetComponent<RectTransform>();
    if (!track)
        return;
    auto local = track->ScreenToLocalPoint(screen);
    if (!local)
        return;
    Rect r = track->rect();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    float length = vertical ? r.height : r.width;
    if (length <= 0)
        return;
    // The rect starts at minus the pivot's share, hence the subtraction: r.x -100, width 200 and
    // local x 50 give 0.75, or 0.25 right to left. Points beyond the ends are clamped by
    // SetNormalizedValue.
    float t = vertical ? (local->y - r.y) / length : (local->x - r.x) / length;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (IsInteractable())
        SetFromPointer(e.position);
}

void Slider::OnPointerDrag(const PointerEvent& e) {
    if (IsInteractable())
        SetFromPointer(e.position);
}

} // namespace rt
