/*
 * Paints the sprite, or a flat rect when there is no sprite or texture, in the graphic's draw
 * colour faded by the item's alpha.
 */
#include "Runtime/UI/Image.h"

#include "Runtime/Render/Sprite.h"
#include "Runtime/UI/RectTransform.h"

namespace rt {

Rect Image::DrawnRect(const Rect& rect) const {
    if (!sprite || !preserveAspect || type != ImageType::Simple)
        return rect;
    Rect s = sprite->rect();
    // Empty sizes would divide by zero or give a meaningless ratio.
    if (s.width <= 0 || s.height <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    // The smaller ratio fits both sides: a 100x50 sprite in a 200x200 rect gets k = 2 and covers
    // 200x100.
    float k = std::min(rect.width / s.width, rect.height / s.height);
    Vec2 size{s.width * k, s.height * k};
    Vec2 c = rect.Center();
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

void Image::SetNativeSize() {
    if (sprite)
        rectTransform().SetSizeWithCurrentAnchors({sprite->rect().width, sprite->rect().height});
}

void Image::Paint(UIPainter& painter, const UIDrawItem& item) {
    Color c = drawColor();
    c.a *= item.alpha;
    if (c.a <= 0)
        return;
    if (!sprite || !sprite->texture()) {
        painter.FillRect(item.toScreen, item.rect, c);
        return;
    }
    Texture& texture = *sprite->texture();
    if (type == ImageType::Sliced)
        painter.DrawSliced(texture, sprite->rect(), border, borderScale, item.toScreen, item.rect, c,
                           fillCenter);
    else
        painter.DrawTexture(texture, sprite->rect(), item.toScreen, DrawnRect(item.rect), c);
}

} // namespace rt
