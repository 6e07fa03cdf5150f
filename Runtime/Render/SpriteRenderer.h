#pragma once
// Draws a sprite at its object's transform (position, rotation, scale), tinted by
// colour, optionally mirrored about the pivot. Drawing order: sorting layer order,
// then sortingOrder, then creation order.
#include "Runtime/Core/Component.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rt {

class SpriteRenderer final : public Component {
public:
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White(); // multiplies the picture; alpha fades it
    bool flipX = false;           // mirror left-right about the pivot
    bool flipY = false;           // mirror top-bottom about the pivot
    int sortingOrder = 0;         // within the sorting layer; higher is drawn later (in front)

    // An unknown layer name logs a warning and keeps the current layer.
    void SetSortingLayer(const std::string& name);
    const std::string& sortingLayer() const;
    int sortingLayerId() const { return layerId_; }
    std::uint64_t creationSerial() const { return serial_; }

    // The drawn rectangle at the current transform: in the sprite's own units and,
    // as an axis-aligned box, in the world. Empty without a sprite.
    Rect localBounds() const;
    Rect WorldBounds() const;

private:
    int layerId_ = 0;
    std::uint64_t serial_;
};

} // namespace rt
