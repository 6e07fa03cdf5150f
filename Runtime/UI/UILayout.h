#pragma once
// One frame's picture of every canvas: each tree laid out top-down (rects placed,
// element-to-screen transforms composed, canvas-group alpha and gates carried
// down) and its graphics listed in draw order, batched by canvas. The same lists
// serve drawing and pointer hits; rebuild them whenever the scene may have changed.
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/UI/Graphic.h"

#include <cstddef>
#include <vector>

namespace rt {

class Canvas;
class Scene;
class SceneObject;

struct UIElement {
    Graphic* graphic = nullptr;
    UIDrawItem item;
    bool blocksRaycasts = true; // no group above it lets the pointer through
    bool interactable = true;   // no group above it is non-interactable
};

struct UIBatch {
    const Canvas* canvas = nullptr; // the canvas that sorts this batch
    int layer = 0;                  // world space, then screen camera, then overlay
    int sortOrder = 0;
    std::size_t found = 0; // discovery order, the tie-breaker
    std::vector<UIElement> elements;
};

struct UIHit {
    const UIElement* element = nullptr;
    SceneObject* handler = nullptr; // nearest object with a live pointer handler, if interactable
};

class UILayout final {
public:
    // Lays out every live root canvas of the scene and lists its graphics.
    void Build(const Scene& scene);
    void Clear() { batches_.clear(); }

    // Batches in draw order (first drawn first).
    const std::vector<UIBatch>& batches() const { return batches_; }
    std::size_t elementCount() const;

    // The topmost raycast target under a screen point (null element when none).
    UIHit Raycast(Vec2 screen) const;

private:
    struct Carry {
        Rect rect;
        Affine2 toScreen;
        float alpha = 1;
        bool blocks = true;
        bool interactable = true;
        std::size_t batch = 0;
        float pixelsPerUnit = 1;
    };
    void Walk(SceneObject& object, const Carry& parent, bool isRoot);
    std::size_t NewBatch(const Canvas& canvas);

    std::vector<UIBatch> batches_;
};

} // namespace rt
