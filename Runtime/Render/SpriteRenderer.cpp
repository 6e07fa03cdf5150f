/*
 * Keeps a sprite's drawing order keys and works out the area it covers. Layer names are resolved
 * to ids when set, and world bounds are built from the local ones, so mirroring is applied before
 * the transform.
 */
#include "Runtime/Render/SpriteRenderer.h"

#include "Runtime/Core/Log.h"
#include "Runtime/Render/SortingLayers.h"

#include <algorithm>

namespace rt {

namespace {
std::uint64_t gNextSerial = 1;
} // namespace

SpriteRenderer::SpriteRenderer() : serial_(gNextSerial++) {}

void SpriteRenderer::SetSortingLayer(const std::string& name) {
    int id = SortingLayers::Find(name);
    if (id < 0) {
        Log::Warning("SpriteRenderer: there is no sorting layer named {0}; {1} stays on {2}", name,
                     object().name(), sortingLayer());
        return;
    }
    layerId_ = id;
}

const std::string& SpriteRenderer::sortingLayer() const { return SortingLayers::NameOf(layerId_); }

Rect SpriteRenderer::localBounds() const {
    if (!sprite)
        return {};
    Rect r = sprite->localBounds();
    // Mirroring about 0 swaps the edges: a span from -0.2 to 0.8 becomes -0.8 to 0.2, with its
    // width unchanged.
    if (flipX)
        r.x = -r.xMax();
    if (flipY)
        r.y = -r.yMax();
    return r;
}

Rect SpriteRenderer::WorldBounds() const {
    if (!sprite)
        return {};
    Rect l = localBounds();
    Affine2 m = transform().WorldMatrix();
    // Rotation can make any corner the outermost, so all four are transformed.
    Vec2 corners[4] = {m.Apply({l.x, l.y}), m.Apply({l.xMax(), l.y}), m.Apply({l.x, l.yMax()}),
                       m.Apply({l.xMax(), l.yMax()})};
    // Starting from a corner instead of zero keeps the world origin from being drawn into the box.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace rt
