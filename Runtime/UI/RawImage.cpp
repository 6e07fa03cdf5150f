/*
 * Draws a texture, or failing that a render texture, into the item's rect, its colour faded by the
 * item's alpha.
 */
#include "Runtime/UI/RawImage.h"

#include "Runtime/Render/RenderTexture.h"
#include "Runtime/Render/Texture.h"
#include "Runtime/UI/UIPainter.h"

namespace rt {

void RawImage::Paint(UIPainter& painter, const UIDrawItem& item) {
    Color c = drawColor();
    c.a *= item.alpha;
    if (c.a <= 0)
        return;
    if (texture) {
        // DrawTexture is given texels, so x 0.5 of a 256-wide texture becomes 128; DrawTarget
        // takes the fractions as they are.
        Rect source{uvRect.x * texture->width(), uvRect.y * texture->height(),
                    uvRect.width * texture->width(), uvRect.height * texture->height()};
        painter.DrawTexture(*texture, source, item.toScreen, item.rect, c);
    } else if (renderTexture) {
        painter.DrawTarget(*renderTexture, uvRect, item.toScreen, item.rect, c);
    }
}

} // namespace rt
