#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// Units are canvas units (screen pixels divided by the canvas scale factor), y up.
// The anchors are fractions of the parent's rectangle: equal anchors pin a point
// of the parent, different anchors stretch the element with the parent. The pivot
// is the fraction of the element's own rectangle that sits at the anchored
// position (measured from the anchors' reference point) and that it scales and
// rotates about. Layout writes the pivot's position into the object's transform
// (local position); moving that transform from code moves the anchored position
// by the same amount. Scale and rotation are the transform's own.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Transform.h"

#include <array>
#include <optional>

namespace rt {

class Canvas;

class RectTransform final : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // The lower-left and upper-right corners relative to the anchors' corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // Fills the parent: anchors (0, 0)–(1, 1), both offsets zero.
    void Stretch();
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void SetSizeWithCurrentAnchors(Vec2 size);

    // The object's transform scale: scaling a UI element scales what it draws
    // (and where its children sit) about its pivot, without changing its rect.
    Vec3 localScale() const { return transform().localScale(); }
    void SetLocalScale(Vec3 s) { transform().SetLocalScale(s); }

    // The element's rectangle relative to its pivot, in canvas units.
    Rect rect() const;
    Vec2 size() const;
    // The rectangle it is laid out in: the parent's rect, the screen divided by the
    // scale factor for a screen canvas, or an empty rect at the origin.
    Rect parentRect() const;

    // Corners bottom-left, top-left, top-right, bottom-right. For a screen canvas
    // world corners are screen pixels; for a world-space canvas, world units.
    std::array<Vec3, 4> WorldCorners() const;
    std::array<Vec2, 4> ScreenCorners() const;
    // Element-local (canvas units about the pivot) to screen pixels.
    Affine2 LocalToScreen() const;
    std::optional<Vec2> ScreenToLocalPoint(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The nearest canvas among the object and its parents, or null.
    Canvas* canvas() const;

    // The element's object, its RectTransform added with defaults when missing.
    static RectTransform& On(SceneObject& object);

    // Layout step: given the parent's rect, updates the transform and returns rect().
    Rect Place(const Rect& parent) const;
    // Element-local to root-canvas-local.
    Affine2 LocalToCanvas() const;

private:
    void AdoptTransformMove() const;
    // After a setter: a change of the rect's own values is told to a watching
    // layout; then the rect is placed in its parent again.
    void Replace(bool changed);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    // The local position layout last wrote, to tell a move from code.
    mutable Vec2 written_{};
    mutable bool hasWritten_ = false;
};

} // namespace rt
