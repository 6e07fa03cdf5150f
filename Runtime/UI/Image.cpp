#include "Runtime/UI/Image.h"

namespace rt {

void Image::Paint(UIPainter& painter, const UIDrawItem& item) {
    Color c = drawColor();
    c.a *= item.alpha;
    painter.FillRect(item.toScreen, item.rect, c);
}

} // namespace rt
