/*
 * Checks the texture, pixel rectangle and density before a sprite can exist, then derives its
 * geometry from them. Whole supplies the rectangle and a central pivot and goes through Create, so
 * the same tests guard both factories. The constructor tests nothing itself and relies on them.
 */
#include "Runtime/Render/Sprite.h"

#include "Runtime/Core/Log.h"

namespace rt {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, std::string name) {
    if (!texture) {
        Log::Error("Sprite: sprite {0} has no texture", name);
        return nullptr;
    }
    // Written as a negated comparison so that NaN is refused too. worldSize divides by this value.
    if (!(pixelsPerUnit > 0)) {
        Log::Error("Sprite: sprite {0} needs a positive number of pixels per unit, not {1}", name,
                   pixelsPerUnit);
        return nullptr;
    }
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    if (!(rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 && rect.xMax() <= w &&
          rect.yMax() <= h)) {
        Log::Error("Sprite: rectangle ({0}, {1}, {2}, {3}) of sprite {4} is not inside its {5}x{6} texture",
                   rect.x, rect.y, rect.width, rect.height, name, texture->width(), texture->height());
        return nullptr;
    }
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(texture), rect, pivot, pixelsPerUnit, std::move(name)));
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit,
                                      std::string name) {
    if (!texture) {
        Log::Error("Sprite: sprite {0} has no texture", name);
        return nullptr;
    }
    // The size is read here because the next statement moves the texture pointer away.
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, std::move(name));
}

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float ppu, std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(ppu), name_(std::move(name)) {
    // Rounds the edges, not the size, so rectangles sharing an edge still share it in whole
    // pixels. A narrow one can become empty: x 1.1 with width 0.2 has edges 1.1 and 1.3, both
    // rounding to 1, so the width is 0.
    const int x = RoundToInt(rect_.x), y = RoundToInt(rect_.y);
    pixelRect_ = {x, y, RoundToInt(rect_.xMax()) - x, RoundToInt(rect_.yMax()) - y};
}

Rect Sprite::localBounds() const {
    Vec2 size = worldSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

} // namespace rt
