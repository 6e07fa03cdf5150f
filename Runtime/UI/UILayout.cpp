/*
 * Turns a scene's live canvases into sorted batches of drawable elements and answers pointer hits
 * from those same lists. Build empties the lists, walks the tree under each root canvas and sorts
 * the batches, copying aside the canvas, scaler and group fields it meets. IsCurrent compares
 * those copies, the screen size and the scene's change counter with the present values, so a
 * caller can skip a needless Build. Raycast reads the lists backwards and is only as fresh as the
 * last Build.
 */
#include "Runtime/UI/UILayout.h"

#include "Runtime/Core/Scene.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/Render/Camera.h"
#include "Runtime/UI/PointerHandler.h"
#include "Runtime/UI/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace rt {

namespace {

// The layer outranks sortOrder in the sort: a world-space canvas with sortOrder 100 still lies
// under an overlay with sortOrder 0.
int LayerOf(CanvasRenderMode mode) {
    switch (mode) {
    case CanvasRenderMode::WorldSpace:
        return 0;
    case CanvasRenderMode::ScreenCamera:
        return 1;
    case CanvasRenderMode::ScreenOverlay:
        break;
    }
    return 2;
}

// A disabled or dying handler does not count, so Raycast goes on climbing past its object.
bool HasLiveHandler(const SceneObject& o) {
    for (const auto& c : o.components())
        if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<const PointerHandler*>(c.get()))
            return true;
    return false;
}

// What a component is to the layout, found once per concrete type: dynamic_cast
// compares type names, and the layout asks about every component of the UI twice
// a frame.
enum UIKind : unsigned char { kOther = 0, kCanvas = 1, kGroup = 2, kRect = 4, kGraphic = 8 };

// The answer depends on the concrete type alone, so it is kept for the life of the program. The
// shared map has no lock: call this from one thread at a time.
unsigned char KindOf(const Component& c) {
    static std::unordered_map<const std::type_info*, unsigned char> kinds;
    const std::type_info* type = &typeid(c);
    auto it = kinds.find(type);
    if (it != kinds.end())
        return it->second;
    unsigned char kind = (dynamic_cast<const Canvas*>(&c) ? kCanvas : 0) |
                         (dynamic_cast<const CanvasGroup*>(&c) ? kGroup : 0) |
                         (dynamic_cast<const RectTransform*>(&c) ? kRect : 0) |
                         (dynamic_cast<const Graphic*>(&c) ? kGraphic : 0);
    kinds.emplace(type, kind);
    return kind;
}

// Tests the determinant, which a zero scale on either axis makes 0. A scale of 0.001 on both axes
// gives 1e-6 and still passes.
bool Invertible(const Affine2& m) { return std::fabs(m.a * m.d - m.b * m.c) > 1e-12f; }

// The depth a screen-camera canvas sits at follows its camera's.
float CameraDepth(const Canvas& canvas) {
    const Camera* camera = canvas.worldCamera.get();
    return camera ? camera->transform().position().z : 0.0f;
}

// Compares without a tolerance, so even a tiny camera movement counts as a change.
bool Same(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

} // namespace

// Returns an index, not a pointer, because batches_ may reallocate while the walk adds more. The
// index holds only until Build sorts.
std::size_t UILayout::NewBatch(const Canvas& canvas) {
    UIBatch b;
    b.canvas = canvas;
    b.layer = LayerOf(canvas.mode());
    b.sortOrder = canvas.sortOrder;
    b.found = batches_.size();
    batches_.push_back(std::move(b));
    return batches_.size() - 1;
}

// Leaves builds_ alone, so the count runs on; built_ being false is enough for IsCurrent to answer
// no.
void UILayout::Clear() {
    batches_.clear();
    canvasReads_.clear();
    scalerReads_.clear();
    groupReads_.clear();
    built_ = false;
}

void UILayout::ReadCanvas(const Canvas& canvas, bool root) {
    CanvasRead r{.canvas = canvas,
                 .renderMode = canvas.renderMode,
                 .sortOrder = canvas.sortOrder,
                 .overrideSorting = canvas.overrideSorting,
                 .worldCamera = canvas.worldCamera.id(),
                 .planeDistance = canvas.planeDistance,
                 .placedByCamera = root && canvas.renderMode != CanvasRenderMode::ScreenOverlay,
                 .toScreen = {},
                 .toWorld = {},
                 .cameraDepth = 0};
    // For other canvases the matrices keep their defaults, and IsCurrent skips them by the same
    // flag.
    if (r.placedByCamera) {
        r.toScreen = canvas.CanvasToScreen();
        r.toWorld = canvas.CanvasToWorld();
        r.cameraDepth = CameraDepth(canvas);
    }
    canvasReads_.push_back(r);
    if (!root)
        return;
    if (const auto* scaler = canvas.object().GetComponent<CanvasScaler>())
        scalerReads_.push_back({.scaler = *scaler,
                                .scaleMode = scaler->scaleMode,
                                .scaleFactor = scaler->scaleFactor,
                                .referenceResolution = scaler->referenceResolution,
                                .matchWidthOrHeight = scaler->matchWidthOrHeight});
}

// Covers the objects above a root canvas, which Walk does not visit from there. Two root canvases
// under one parent record its groups twice, which costs only a repeated comparison.
void UILayout::ReadGroups(const SceneObject& object) {
    for (const auto& c : object.components())
        if (!c->IsDestroying() && (KindOf(*c) & kGroup)) {
            const auto& g = static_cast<const CanvasGroup&>(*c);
            groupReads_.push_back({.group = g,
                                   .alpha = g.alpha,
                                   .interactable = g.interactable,
                                   .blocksRaycasts = g.blocksRaycasts});
        }
}

void UILayout::Build(const Scene& scene) {
    Clear();
    ++builds_;
    // Every object read from here on is watched; what the build itself writes (the
    // rects' positions, the root canvases' transforms) is counted before it ends.
    scene.StartWatchRound();
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    for (Canvas* canvas : scene.FindAll<Canvas>()) {
        // A canvas's ancestors decide whether it is a root and which groups sit above it.
        for (const SceneObject* o = &canvas->object(); o; o = o->parent())
            o->Watch();
        // Tested after the ancestors are watched, so a canvas skipped now can still cause a
        // rebuild once its object is switched on.
        if (!canvas->IsActiveAndEnabled() || !canvas->isRootCanvas())
            continue;
        ReadCanvas(*canvas, true);
        Carry root;
        root.toScreen = canvas->CanvasToScreen();
        // World space has no fixed scale, so one unit along x is measured on screen: if it lands
        // as (30, 40), there are 50 pixels per unit.
        root.pixelsPerUnit = canvas->renderMode == CanvasRenderMode::WorldSpace
                                 ? root.toScreen.ApplyVector({1, 0}).Length()
                                 : canvas->scaleFactor();
        root.batch = NewBatch(*canvas);
        // Starts at the parent because Walk applies the canvas object's own groups; counting them
        // here as well would turn an alpha of 0.5 into 0.25.
        if (const SceneObject* above = canvas->object().parent()) { // groups may sit above the canvas
            root.alpha = CanvasGroup::AlphaOf(*above);
            root.blocks = CanvasGroup::BlocksRaycastsAt(*above);
            root.interactable = CanvasGroup::InteractableAt(*above);
            for (const SceneObject* o = above; o; o = o->parent())
                ReadGroups(*o);
        }
        Walk(canvas->object(), root, true);
    }
    // Must wait until the last walk is done, since Carry::batch indexes the unsorted vector.
    // Overlay 0, world 5 and overlay -1, found in that order, come out as world 5, overlay -1,
    // overlay 0.
    std::stable_sort(batches_.begin(), batches_.end(), [](const UIBatch& a, const UIBatch& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.sortOrder != b.sortOrder)
            return a.sortOrder < b.sortOrder;
        return a.found < b.found;
    });
    // Read last: an earlier value would miss the build's own writes, and IsCurrent would then ask
    // for another build.
    changesAtBuild_ = scene.watchedChanges();
    built_ = true;
    stale_ = false;
}

bool UILayout::IsCurrent(const Scene& scene) const {
    if (!built_ || stale_ || scene.watchedChanges() != changesAtBuild_ || Screen::width() != screenWidth_ ||
        Screen::height() != screenHeight_)
        return false;
    for (const CanvasRead& r : canvasReads_) {
        const Canvas* c = r.canvas.get();
        // A reference that no longer resolves counts as a change, and testing it first guards the
        // reads after it.
        if (!c || c->renderMode != r.renderMode || c->sortOrder != r.sortOrder ||
            c->overrideSorting != r.overrideSorting || !(c->worldCamera.id() == r.worldCamera) ||
            c->planeDistance != r.planeDistance)
            return false;
        // A moving camera leaves the canvas's own fields as they were, so its effect shows only by
        // computing the placement again.
        if (r.placedByCamera && (!Same(c->CanvasToScreen(), r.toScreen) ||
                                 !Same(c->CanvasToWorld(), r.toWorld) || CameraDepth(*c) != r.cameraDepth))
            return false;
    }
    for (const ScalerRead& r : scalerReads_) {
        const CanvasScaler* s = r.scaler.get();
        if (!s || s->scaleMode != r.scaleMode || s->scaleFactor != r.scaleFactor ||
            s->referenceResolution != r.referenceResolution || s->matchWidthOrHeight != r.matchWidthOrHeight)
            return false;
    }
    for (const GroupRead& r : groupReads_) {
        const CanvasGroup* g = r.group.get();
        if (!g || g->alpha != r.alpha || g->interactable != r.interactable ||
            g->blocksRaycasts != r.blocksRaycasts)
            return false;
    }
    return true;
}

// Goes depth first, listing an object's graphics before its children's, so children are drawn over
// their parent within a batch. The Carry is copied at each level, so what one subtree changes does
// not reach its siblings.
void UILayout::Walk(SceneObject& object, const Carry& parent, bool isRoot) {
    object.Watch(); // inactive too: switching it on changes the layout
    if (!object.activeInHierarchy() || object.IsDestroying())
        return;
    Carry here = parent;
    // One pass in component order, as GetComponent(s) would find them.
    const Canvas* nested = nullptr;
    const RectTransform* rt = nullptr;
    bool hasGraphic = false;
    for (const auto& c : object.components()) {
        if (c->IsDestroying())
            continue;
        const unsigned char kind = KindOf(*c);
        if ((kind & kCanvas) && !nested)
            nested = static_cast<const Canvas*>(c.get());
        if ((kind & kRect) && !rt)
            rt = static_cast<const RectTransform*>(c.get());
        if (kind & kGroup) {
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            groupReads_.push_back({.group = *g,
                                   .alpha = g->alpha,
                                   .interactable = g->interactable,
                                   .blocksRaycasts = g->blocksRaycasts});
            if (g->enabled()) {
                // Groups can only tighten what came from above: 0.5 over 0.4 gives 0.2, and a flag
                // once false stays false further down.
                here.alpha *= Clamp01(g->alpha);
                here.blocks = here.blocks && g->blocksRaycasts;
                here.interactable = here.interactable && g->interactable;
            }
        }
        hasGraphic = hasGraphic || (kind & kGraphic);
    }
    // Build has already recorded the root's canvas and given it a batch.
    if (!isRoot && nested) {
        ReadCanvas(*nested, false);
        if (!nested->enabled())
            return; // a switched-off canvas hides its tree
        // Without overrideSorting the graphics stay in the enclosing batch. At equal layer and
        // sortOrder the new batch, found later, is drawn over the whole enclosing one, including
        // siblings that come later in the tree.
        if (nested->overrideSorting)
            here.batch = NewBatch(*nested);
    }
    // Placing comes before the local position is read below, because it may write that position.
    here.rect = rt ? rt->Place(parent.rect) : Rect{};
    // The root's matrix came from CanvasToScreen in Build; applying its local transform here would
    // count it twice.
    if (!isRoot) {
        const Transform& t = object.transform();
        here.toScreen =
            parent.toScreen * Affine2::TRS(t.localPosition().xy(), t.localRotation(), t.localScale().xy());
    }
    // Needs a second pass: a group listed after a graphic on the same object must still affect it,
    // and the rect and matrix are known only now.
    if (hasGraphic) {
        for (const auto& c : object.components()) {
            if (c->IsDestroying() || !(KindOf(*c) & kGraphic))
                continue;
            auto* g = static_cast<Graphic*>(c.get());
            if (!g->IsActiveAndEnabled())
                continue;
            UIElement e;
            e.graphic = *g;
            e.item = {here.toScreen, here.rect, here.alpha, here.pixelsPerUnit};
            e.blocksRaycasts = here.blocks;
            e.interactable = here.interactable;
            batches_[here.batch].elements.push_back(e);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        Walk(object.child(i), here, false);
}

std::size_t UILayout::elementCount() const {
    std::size_t n = 0;
    for (const auto& b : batches_)
        n += b.elements.size();
    return n;
}

// Goes from last drawn to first, so the first match is the topmost. It does not rebuild; the
// caller sees to it that the lists are current.
UIHit UILayout::Raycast(Vec2 screen) const {
    for (auto b = batches_.rbegin(); b != batches_.rend(); ++b) {
        for (auto e = b->elements.rbegin(); e != b->elements.rend(); ++e) {
            const Graphic* graphic = e->graphic.get();
            if (!graphic || !graphic->raycastTarget || !e->blocksRaycasts || !Invertible(e->item.toScreen))
                continue;
            // Hits works in element space: with scale 2 and offset (100, 50), the screen point
            // (120, 60) becomes (10, 5).
            Vec2 local = e->item.toScreen.Inverse().Apply(screen);
            if (!graphic->Hits(local, e->item.rect))
                continue;
            UIHit hit;
            // Points into batches_, so the hit must not be kept past the next Build or Clear.
            hit.element = &*e;
            // A non-interactable element is still returned, without a handler, and so covers
            // whatever lies beneath it.
            if (e->interactable) {
                for (SceneObject* o = &graphic->object(); o; o = o->parent()) {
                    if (HasLiveHandler(*o)) {
                        hit.handler = o;
                        break;
                    }
                    // Checked after the handler test, so a handler on the root canvas itself is
                    // still found; nested canvases do not stop the climb.
                    const Canvas* c = o->GetComponent<Canvas>();
                    if (c && c->isRootCanvas())
                        break;
                }
            }
            return hit;
        }
    }
    return {};
}

} // namespace rt
