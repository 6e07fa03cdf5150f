/*
 * Turns a label's fields into a pixel-sized style, lays the text out and hands it to the painter's
 * text renderer. Measuring and painting share the same style and translation steps, so both work
 * on the same string. The layout is kept between paints and rebuilt when the shown text, the
 * style's shape or the pixel box changes; a new colour or alpha reuses it.
 */
#include "Runtime/UI/TextLabel.h"

#include "Runtime/UI/Text/TextRenderer.h"
#include "Runtime/UI/TextTranslator.h"
#include "Runtime/UI/UIPainter.h"
#include "Runtime/UI/UISystem.h"

#include <algorithm>
#include <cmath>

namespace rt {

TextStyle TextLabel::StyleAt(float pixelsPerUnit) const {
    TextStyle s;
    s.font = font;
    // Font size 24 at 1.5 pixels per unit gives 36.
    s.size = std::clamp(RoundToInt(fontSize * pixelsPerUnit), 1, FontLibrary::kMaxSize);
    s.bold = bold;
    s.italic = italic;
    s.color = drawColor();
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.lineSpacing = lineSpacing;
    if (outlineWidth > 0) {
        s.outline.enabled = true;
        s.outline.color = outlineColor;
        // A thin outline stays visible: 0.4 pixels rounds to 0 and is raised to 1.
        s.outline.width = std::max(1, RoundToInt(outlineWidth * pixelsPerUnit));
    }
    return s;
}

const std::string& TextLabel::shownText() {
    if (!TextTranslator::IsSet())
        return text;
    // `text` is public and can change without SetText, so it is compared here as well as the
    // generation.
    if (shownGeneration_ != TextTranslator::generation() || shownFor_ != text) {
        shownFor_ = text;
        shown_ = TextTranslator::Translate(text);
        shownGeneration_ = TextTranslator::generation();
    }
    return shown_;
}

Vec2 TextLabel::PreferredSize(float maxWidth) {
    // At one pixel per unit the measured pixels are canvas units.
    TextStyle s = StyleAt(1);
    if (!std::isfinite(maxWidth))
        s.horizontalOverflow = HorizontalOverflow::Overflow;
    return TextLayout::Measure(UISystem::Get().fonts(), shownText(), s, maxWidth);
}

void TextLabel::Paint(UIPainter& painter, const UIDrawItem& item) {
    const std::string& shown = shownText();
    if (shown.empty())
        return;
    const float ppu = item.pixelsPerUnit > 0 ? item.pixelsPerUnit : 1;
    TextStyle style = StyleAt(ppu);
    if (style.color.a * item.alpha <= 0)
        return;
    const Vec2 box{item.rect.width * ppu, item.rect.height * ppu};
    if (!layout_.IsFor(shown, style, box))
        layout_ = TextLayout::Build(painter.text().fonts(), shown, style, box);

    // The element's own scale relative to its canvas: lines are laid out unscaled
    // and scaled about the pivot as they are drawn.
    const Affine2& m = item.toScreen;
    // The x axis's length ignores rotation: length 3 at ppu 1.5 leaves scale 2.
    float scale = m.ApplyVector({1, 0}).Length() / ppu;
    if (scale <= 1e-4f)
        return;
    if (std::fabs(scale - 1) < 1e-3f)
        scale = 1; // rounding noise must not send the text down the blurry scaled path
    // The pivot is the rect's local origin: x = -50 with width 200 gives 0.25. An empty side uses
    // the middle.
    const Vec2 pivotFrac{item.rect.width > 0 ? -item.rect.x / item.rect.width : 0.5f,
                         item.rect.height > 0 ? -item.rect.y / item.rect.height : 0.5f};
    const Vec2 pivot = painter.ToRenderer(m.Apply({0, 0}));
    // Local y runs up and renderer y down, hence 1 - y.
    const Rect dest{pivot.x - pivotFrac.x * box.x, pivot.y - (1 - pivotFrac.y) * box.y, box.x, box.y};
    TextDrawOptions options;
    options.alpha = item.alpha;
    options.scale = scale;
    options.pivot = {pivotFrac.x, 1 - pivotFrac.y};
    // A label that stays as it is is drawn from one picture composed once.
    const HandleId id = handleId();
    // Widened before the shift, so the generation fills the high half and the index the low.
    options.keepAs = static_cast<std::uint64_t>(id.generation) << 32 | id.index;
    painter.text().Draw(&painter.renderer(), layout_, style, dest, options);
}

} // namespace rt
