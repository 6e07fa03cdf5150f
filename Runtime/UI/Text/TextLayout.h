#pragma once
// A text broken into lines and placed inside a box for one style. Build it when
// the text, the shape of the style or the box changes and keep it; drawing it
// costs no measuring.
#include "Runtime/Core/Math.h"
#include "Runtime/UI/Text/FontLibrary.h"
#include "Runtime/UI/Text/TextStyle.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct TextLine {
    std::string text;
    // In box pixels, top-left origin, y down; height is the line height. The width
    // is estimated (see FontLibrary::EstimateWidth): drawing aligns the real run.
    Rect bounds;
};

class TextLayout final {
public:
    TextLayout() = default;

    // Lays `text` out in a box of `box` pixels (width, height). An infinite width
    // never wraps; an infinite height never truncates.
    static TextLayout Build(FontLibrary& fonts, std::string_view text, const TextStyle& style, Vec2 box);
    // The size the text wants: widest line and height of all lines, wrapped at
    // `maxWidth` when the style wraps. Used to size labels to their text.
    static Vec2 Measure(FontLibrary& fonts, std::string_view text, const TextStyle& style,
                        float maxWidth = INFINITY);

    // True when this layout already is the one Build would make.
    bool IsFor(std::string_view text, const TextStyle& style, Vec2 box) const {
        return text == text_ && box == box_ && TextStyle::SameShape(style, style_);
    }

    const std::vector<TextLine>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    // The block of kept lines inside the box (may reach past it on overflow).
    const Rect& bounds() const { return bounds_; }
    Vec2 size() const { return {bounds_.width, bounds_.height}; }
    float lineHeight() const { return lineHeight_; }
    float lineAdvance() const { return lineAdvance_; }
    // Lines were dropped because they did not fit the box height.
    bool truncated() const { return truncated_; }
    // The fill font every line is drawn with.
    FontRequest font() const { return FontRequest::For(style_); }
    const std::string& text() const { return text_; }
    const TextStyle& style() const { return style_; }
    Vec2 box() const { return box_; }

private:
    std::string text_;
    TextStyle style_;
    Vec2 box_;
    std::vector<TextLine> lines_;
    Rect bounds_;
    float lineHeight_ = 0;
    float lineAdvance_ = 0;
    bool truncated_ = false;
};

} // namespace rt
