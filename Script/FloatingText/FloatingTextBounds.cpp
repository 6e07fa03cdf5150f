/*
 * Measures texts in screen pixels and shifts those that stick out. It first works out the highest
 * y a text may reach from the visible elements of topBand, then checks the corners of each active
 * child that has a FloatingText. The shift is turned into canvas units before it is applied.
 */
#include "Script/FloatingText/FloatingTextBounds.h"

#include "Runtime/Core/SceneObject.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Script/FloatingText/FloatingText.h"

#include <algorithm>
#include <limits>

namespace game {

void FloatingTextBounds::LateFrame() {
    const float w = static_cast<float>(rt::Screen::width());
    // Starts at the screen's top edge, which remains the limit, less the gap, when no band element
    // is visible.
    float limit = static_cast<float>(rt::Screen::height());
    for (const auto& ref : topBand)
        if (const rt::RectTransform* r = ref.get(); r && r->object().activeInHierarchy())
            for (rt::Vec2 c : r->ScreenCorners())
                limit = std::min(limit, c.y);
    limit -= gap;
    const auto* canvas = GetComponent<rt::Canvas>();
    const float scale = canvas ? std::max(canvas->rootCanvas().scaleFactor(), 1e-4f) : 1.0f;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        rt::SceneObject& o = object().child(i);
        if (!o.activeInHierarchy() || !o.GetComponent<FloatingText>())
            continue;
        auto& rect = rt::RectTransform::On(o);
        float top = -std::numeric_limits<float>::max(), left = w, right = 0;
        for (rt::Vec2 c : rect.ScreenCorners()) {
            top = std::max(top, c.y);
            left = std::min(left, c.x);
            right = std::max(right, c.x);
        }
        rt::Vec2 move{0, 0};
        if (top > limit)
            move.y = limit - top;
        // A text wider than the screen sticks out on both sides; the left edge wins, so its
        // beginning stays readable.
        if (left < 0)
            move.x = -left;
        else if (right > w)
            move.x = w - right;
        // Corners are in pixels but anchored positions in canvas units. With the limit at 952 and
        // a top at 970 the move is -18 pixels, which at scale 1.5 becomes -12 units. The lower
        // bound on the scale prevents a division by zero.
        if (move.x != 0 || move.y != 0)
            rect.SetAnchoredPosition(rect.anchoredPosition() + move * (1 / scale));
    }
}

} // namespace game
