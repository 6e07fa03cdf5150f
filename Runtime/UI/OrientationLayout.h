#pragma once
// Gives an element one placement on a screen wider than it is tall and another on
// a screen held upright, and switches between them when the screen turns: phones
// are played both ways, and one set of anchors cannot serve a 2:1 and a 1:2 screen.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"

namespace rt {

// Anchors, pivot, size and anchored position of a rect, as `RectTransform` has them.
struct RectPlacement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 position{};
};

class OrientationLayout final : public Component {
public:
    RectPlacement landscape;
    RectPlacement portrait;

    // A screen taller than it is wide.
    static bool IsPortrait();
    // Puts the placement for the screen now onto the rect.
    void Apply();

protected:
    void WhenEnabled() override { Apply(); }
    // Before the UI lays out for drawing, so a turned screen is right the same frame.
    void LateFrame() override;

private:
    int applied_ = -1; // 0 landscape, 1 portrait, -1 not yet
};

} // namespace rt
