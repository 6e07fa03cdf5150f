#pragma once
// A picture cut from a texture: a pixel rectangle (bottom-left origin), a pivot
// (0..1 within the rectangle, the point that sits on the object's position) and a
// density in pixels per world unit. Its world size is the rectangle / density.
#include "Runtime/Core/Math.h"
#include "Runtime/Render/Texture.h"

#include <memory>
#include <string>

namespace rt {

class Sprite final {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    // Null, with a logged error, when the texture is missing, the rectangle does not
    // lie inside it or the density is not positive.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture,
                                         float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Size in world units at scale 1.
    Vec2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The rectangle in local world units around the object's position (pivot at 0, 0).
    Rect localBounds() const;
    // The rectangle in whole texture pixels, rounded (halves to even).
    RectInt pixelRect() const { return pixelRect_; }

private:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float ppu, std::string name);

    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
    RectInt pixelRect_;
};

} // namespace rt
