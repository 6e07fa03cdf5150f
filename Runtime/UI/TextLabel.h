#pragma once
// A text in a UI rectangle, drawn by the text engine. Sizes are canvas units; the
// text is rasterised at the canvas's pixel size so it stays sharp under a canvas
// scaler, and an element scale (a pop, a shrinking fade) scales the drawn lines
// without new rasterisation. Lines are not rotated with the element.
#include "Runtime/UI/Graphic.h"
#include "Runtime/UI/Text/TextLayout.h"
#include "Runtime/UI/Text/TextStyle.h"

#include <cstdint>
#include <string>

namespace rt {

class TextLabel final : public Graphic {
public:
    TextLabel() { raycastTarget = false; } // labels let the pointer through to their button

    std::string text;
    std::string font; // font file; empty = the default font (covers Chinese)
    float fontSize = 24;
    bool bold = false;
    bool italic = false;
    TextAlignment alignment = TextAlignment::TopLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1; // multiplier of the font's line advance
    Color outlineColor = Color::Black();
    float outlineWidth = 0; // canvas units; 0 = no outline

    void SetText(std::string value) { text = std::move(value); }
    // The text as drawn and measured: `text` through the program's translator.
    const std::string& shownText();

    // The style the text is laid out and painted with at this many screen pixels per unit.
    TextStyle StyleAt(float pixelsPerUnit) const;
    // The size the text would take, in canvas units (unwrapped, or wrapped at maxWidth).
    Vec2 PreferredSize(float maxWidth = INFINITY);

    void Paint(UIPainter& painter, const UIDrawItem& item) override;

private:
    TextLayout layout_;
    std::string shownFor_; // the text shown_ was made from, under shownGeneration_
    std::string shown_;
    std::uint32_t shownGeneration_ = 0;
};

} // namespace rt
