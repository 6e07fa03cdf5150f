#pragma once
// The picture of every canvas: each tree laid out top-down (rects placed,
// element-to-screen transforms composed, canvas-group alpha and gates carried
// down) and its graphics listed in draw order, batched by canvas. The same lists
// serve drawing and pointer hits. They are built again only when something they
// were built from has changed (IsCurrent): the objects they read are watched by
// the scene, and the few plain fields they read (canvases, scalers, groups, the
// screen) are kept and compared.
#include "Runtime/Core/Handle.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasScaler.h"
#include "Runtime/UI/Graphic.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

class Scene;
class SceneObject;

struct UIElement {
    Ref<Graphic> graphic;
    UIDrawItem item;
    bool blocksRaycasts = true; // no group above it lets the pointer through
    bool interactable = true;   // no group above it is non-interactable
};

struct UIBatch {
    Ref<const Canvas> canvas; // the canvas that sorts this batch
    int layer = 0;            // world space, then screen camera, then overlay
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
    void Clear();
    // Nothing the lists were built from has changed since (and nothing marked them stale).
    bool IsCurrent(const Scene& scene) const;
    // The next IsCurrent answers no: a pointer handler ran and may have changed anything.
    void MarkStale() { stale_ = true; }
    // How many times the lists were built (tests count layouts with it).
    std::uint64_t builds() const { return builds_; }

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
    // The plain fields read while building, as they were.
    struct CanvasRead {
        Ref<const Canvas> canvas;
        CanvasRenderMode renderMode;
        int sortOrder;
        bool overrideSorting;
        HandleId worldCamera;
        float planeDistance;
        // Root canvases placed through a camera: where they were (the camera may move).
        bool placedByCamera;
        Affine2 toScreen, toWorld;
        float cameraDepth;
    };
    struct ScalerRead {
        Ref<const CanvasScaler> scaler;
        CanvasScaleMode scaleMode;
        float scaleFactor;
        Vec2 referenceResolution;
        float matchWidthOrHeight;
    };
    struct GroupRead {
        Ref<const CanvasGroup> group;
        float alpha;
        bool interactable, blocksRaycasts;
    };

    void Walk(SceneObject& object, const Carry& parent, bool isRoot);
    std::size_t NewBatch(const Canvas& canvas);
    void ReadCanvas(const Canvas& canvas, bool root);
    void ReadGroups(const SceneObject& object);

    std::vector<UIBatch> batches_;
    std::vector<CanvasRead> canvasReads_;
    std::vector<ScalerRead> scalerReads_;
    std::vector<GroupRead> groupReads_;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::uint64_t changesAtBuild_ = 0;
    bool built_ = false;
    bool stale_ = false;
    std::uint64_t builds_ = 0;
};

} // namespace rt
