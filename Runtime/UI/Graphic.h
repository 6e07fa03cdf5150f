#pragma once
// Base of the UI elements that draw something (images, raw images, text labels)
// and that the pointer can hit. Drawn in hierarchy order inside their canvas, with
// their colour's alpha multiplied by the canvas groups above them.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Transform.h"

namespace rt {

class RectTransform;
class UIPainter;

// Where and how strongly one element is drawn this frame.
struct UIDrawItem {
    Affine2 toScreen;        // element-local canvas units to screen pixels (origin bottom-left)
    Rect rect;               // the element's rect, element-local
    float alpha = 1;         // canvas groups' alpha product
    float pixelsPerUnit = 1; // screen pixels per canvas unit at the canvas (text sharpness)
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true; // the pointer can hit it (and is then taken by the UI)

    RectTransform& rectTransform() const;

    // A colour multiplied on top of `color` by a control (a button's state tint).
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // color × tint.
    Color drawColor() const { return color * tint_; }

    virtual void Paint(UIPainter& painter, const UIDrawItem& item) = 0;
    // Whether an element-local point hits this graphic (inside its rect by default).
    virtual bool Hits(Vec2 local, const Rect& rect) const { return rect.Contains(local); }

protected:
    Graphic() = default;
    void WhenCreated() override;

private:
    Color tint_ = Color::White();
};

} // namespace rt
