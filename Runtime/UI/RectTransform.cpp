/*
 * Turns anchors, pivot, size delta and anchored position into a rect about the pivot and a local
 * position in the object's transform. Setters store their value and go through Replace, which
 * notes a change and places the element at once; Place does the arithmetic and remembers the
 * position it wrote. Comparing the transform with that memory is how a move made from code finds
 * its way into the anchored position. Corner and hit queries chain the placed transforms up to the
 * root canvas.
 */
#include "Runtime/UI/RectTransform.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/UI/Canvas.h"

namespace rt {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The root canvas of a screen mode drives its own rect; a world-space root keeps
// its transform and sizes itself from sizeDelta.
const Canvas* RootCanvasOn(const SceneObject& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

bool DrivenByScreen(const Canvas* root) { return root && root->renderMode != CanvasRenderMode::WorldSpace; }

} // namespace

RectTransform& RectTransform::On(SceneObject& object) {
    if (auto* r = object.GetComponent<RectTransform>())
        return *r;
    return object.AddComponent<RectTransform>();
}

// Before the first Place there is no written position to compare with, so nothing is adopted. With
// written_ at (10, 0) and the transform now at (15, 0), the anchored position gains (5, 0);
// written_ follows, so a second call adds nothing.
void RectTransform::AdoptTransformMove() const {
    if (!hasWritten_)
        return;
    Vec2 now = transform().localPosition().xy();
    if (now != written_) {
        anchoredPosition_ += now - written_;
        written_ = now;
    }
}

Vec2 RectTransform::anchoredPosition() const {
    AdoptTransformMove();
    return anchoredPosition_;
}

void RectTransform::Replace(bool changed) {
    if (changed)
        object().NoteChange(); // the layout has to run again
    // Placed even without a change of its own, as the parent's rect may differ since the last
    // time.
    Place(parentRect());
}

void RectTransform::SetAnchorMin(Vec2 v) {
    const bool changed = v != anchorMin_;
    anchorMin_ = v;
    Replace(changed);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    const bool changed = v != anchorMax_;
    anchorMax_ = v;
    Replace(changed);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    const bool changed = min != anchorMin_ || max != anchorMax_;
    anchorMin_ = min;
    anchorMax_ = max;
    Replace(changed);
}

void RectTransform::SetPivot(Vec2 v) {
    const bool changed = v != pivot_;
    pivot_ = v;
    Replace(changed);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    const bool changed = v != sizeDelta_;
    sizeDelta_ = v;
    Replace(changed);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Adopt first: a move still outstanding would otherwise be found by Place and added on top of
    // v.
    AdoptTransformMove();
    const bool changed = v != anchoredPosition_;
    anchoredPosition_ = v;
    Replace(changed);
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

// Moves the lower-left corner and leaves the upper-right one alone. With width 100, pivot 0.5 and
// offsetMin.x going from -50 to -30, d is 20: the width drops to 80, the pivot moves by 10 and
// offsetMax.x stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta_ -= d;
    AdoptTransformMove();
    anchoredPosition_ += Mul(d, Vec2{1, 1} - pivot_);
    Replace(d != Vec2{});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ += d;
    AdoptTransformMove();
    anchoredPosition_ += Mul(d, pivot_);
    Replace(d != Vec2{});
}

void RectTransform::Stretch() {
    AdoptTransformMove();
    const bool changed = anchorMin_ != Vec2{0, 0} || anchorMax_ != Vec2{1, 1} || sizeDelta_ != Vec2{} ||
                         anchoredPosition_ != Vec2{};
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    Replace(changed);
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
    Rect p = parentRect();
    // The anchors' own span is taken off: anchors 0 to 1 in a 400-wide parent and a wanted width
    // of 300 give a sizeDelta of -100.
    const Vec2 v = size - Mul(anchorMax_ - anchorMin_, {p.width, p.height});
    const bool changed = v != sizeDelta_;
    sizeDelta_ = v;
    Replace(changed);
}

// Worked out afresh up the chain through rect() and size(), so it does not depend on the parent
// having been placed.
Rect RectTransform::parentRect() const {
    const SceneObject* p = object().parent();
    if (!p)
        return {};
    if (const auto* r = p->GetComponent<RectTransform>())
        return r->rect();
    return {};
}

Vec2 RectTransform::size() const {
    const Canvas* root = RootCanvasOn(object());
    if (DrivenByScreen(root)) {
        Rect r = root->ScreenRect();
        return {r.width, r.height};
    }
    if (root)
        return sizeDelta_;
    Rect p = parentRect();
    return Mul(anchorMax_ - anchorMin_, {p.width, p.height}) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Canvas* root = RootCanvasOn(object());
    if (DrivenByScreen(root))
        return root->ScreenRect();
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::Place(const Rect& parent) const {
    const Canvas* root = RootCanvasOn(object());
    if (DrivenByScreen(root)) {
        root->DriveRootTransform();
        return root->ScreenRect();
    }
    if (root) { // world space: the transform is where the designer put it
        Vec2 s = sizeDelta_;
        return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    }
    AdoptTransformMove();
    // The parent's rect is relative to the parent's pivot, so these corners are already in the
    // space of this object's local position. For x -200, width 400, anchors 0 to 1, pivot 0.5,
    // sizeDelta -20 and anchored position 10, the span is -200 to 200, the width 380 and the pivot
    // lands at 10.
    Vec2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    Vec2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    Vec2 s = (hi - lo) + sizeDelta_;
    Vec2 at = lo + Mul(hi - lo, pivot_) + anchoredPosition_;
    Transform& t = transform();
    Vec3 lp = t.localPosition();
    if (lp.x != at.x || lp.y != at.y)
        t.SetLocalPosition({at.x, at.y, lp.z});
    // Must match what the transform now holds, or the next adoption would count layout's own write
    // as a move from code.
    written_ = at;
    hasWritten_ = true;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// Each ancestor's matrix goes on the left, so a point passes through the element first. The walk
// stops below the root canvas, whose own mapping the callers apply.
Affine2 RectTransform::LocalToCanvas() const {
    Affine2 m;
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (RootCanvasOn(*o))
            break;
        const Transform& t = o->transform();
        Vec2 at = t.localPosition().xy();
        if (const auto* r = o->GetComponent<RectTransform>()) {
            r->Place(r->parentRect());
            // Root canvases have left the loop above, so Place has set written_ by now.
            at = r->written_;
        }
        m = Affine2::TRS(at, t.localRotation(), t.localScale().xy()) * m;
    }
    return m;
}

Canvas* RectTransform::canvas() const { return object().GetComponentInParent<Canvas>(); }

Affine2 RectTransform::LocalToScreen() const {
    Canvas* c = canvas();
    Affine2 local = LocalToCanvas();
    return c ? c->rootCanvas().CanvasToScreen() * local : local;
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    Canvas* c = canvas();
    Affine2 m = c ? c->rootCanvas().CanvasToWorld() * LocalToCanvas() : LocalToCanvas();
    float z = c && c->mode() == CanvasRenderMode::WorldSpace ? transform().position().z : 0.0f;
    Rect r = rect();
    Vec2 p[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    std::array<Vec3, 4> out;
    for (int i = 0; i < 4; ++i)
        out[i] = Vec3(m.Apply(p[i]), z);
    return out;
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    Affine2 m = LocalToScreen();
    Rect r = rect();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.y})};
}

std::optional<Vec2> RectTransform::ScreenToLocalPoint(Vec2 screen) const {
    Affine2 m = LocalToScreen();
    // The determinant is zero when either axis is scaled to 0, and the inverse would divide by it.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f)
        return std::nullopt; // scaled to nothing: no point maps back
    return m.Inverse().Apply(screen);
}

// Tested in the element's own space, so a rotated or scaled element needs no special case.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    auto local = ScreenToLocalPoint(screen);
    return local && rect().Contains(*local);
}

} // namespace rt
