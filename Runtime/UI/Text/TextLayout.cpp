/*
 * Turns a string into placed lines in two passes over the line ranges from LineBreaker. The first
 * copies and measures each kept line to find the widest; the second sets positions, which need the
 * height of the whole block. Both the line breaking and the bounds use EstimateWidth, so they
 * agree with each other. Measure is the same build in a box without a bottom, reduced to its size.
 */
#include "Runtime/UI/Text/TextLayout.h"

#include "Runtime/UI/Text/LineBreaker.h"

#include <algorithm>

namespace rt {

namespace {

// Offset of a block of `content` pixels in `space` pixels; an unbounded box has
// no room to spread into, so the block sits at its start.
float Place(float space, float content, float fraction) {
    // The result is negative when the content is larger than the space: a centred line of 120 in a
    // box of 100 starts at -10 and sticks out equally on both sides.
    return std::isfinite(space) ? (space - content) * fraction : 0.0f;
}

} // namespace

TextLayout TextLayout::Build(FontLibrary& fonts, std::string_view text, const TextStyle& style, Vec2 box) {
    TextLayout layout;
    layout.text_.assign(text);
    layout.style_ = style;
    layout.box_ = box;
    const FontRequest font = FontRequest::For(style);
    // Text, style and box are already stored here, so IsFor accepts this empty layout and a caller
    // that asks it first does not build again.
    if (text.empty() || !fonts.Get(font))
        return layout;

    layout.lineHeight_ = fonts.LineHeight(font);
    layout.lineAdvance_ = fonts.LineAdvance(font) * std::max(0.0f, style.lineSpacing);
    const auto measure = [&](std::string_view run) { return fonts.EstimateWidth(font, run); };
    const std::vector<LineSpan> spans = LineBreaker::Break(text, style.Wraps(), box.x, measure);

    std::size_t kept = spans.size();
    if (style.verticalOverflow == VerticalOverflow::Truncate && std::isfinite(box.y)) {
        // The first line always stays: an undersized box should not hide its text.
        kept = 1;
        // Only the full line height has to fit, not the advance after it. With height 20, advance
        // 24 and a box of 50, a second line ends at 44 and stays, while a third would end at 68
        // and is dropped.
        while (kept < spans.size() && kept * layout.lineAdvance_ + layout.lineHeight_ <= box.y + 0.01f)
            ++kept;
    }
    layout.truncated_ = kept < spans.size();

    float widest = 0;
    layout.lines_.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        TextLine line;
        line.text.assign(text.substr(spans[i].begin, spans[i].end - spans[i].begin));
        line.bounds.width = measure(line.text);
        line.bounds.height = layout.lineHeight_;
        widest = std::max(widest, line.bounds.width);
        layout.lines_.push_back(std::move(line));
    }

    // The subtraction is unsigned and needs at least one kept line, which is why empty text
    // returned earlier.
    const float blockHeight = (kept - 1) * layout.lineAdvance_ + layout.lineHeight_;
    const float h = HorizontalFraction(style.alignment);
    const float top = Place(box.y, blockHeight, VerticalFraction(style.alignment));
    for (std::size_t i = 0; i < kept; ++i) {
        Rect& r = layout.lines_[i].bounds;
        r.x = Place(box.x, r.width, h);
        r.y = top + i * layout.lineAdvance_;
    }
    layout.bounds_ = {Place(box.x, widest, h), top, widest, blockHeight};
    return layout;
}

Vec2 TextLayout::Measure(FontLibrary& fonts, std::string_view text, const TextStyle& style, float maxWidth) {
    return Build(fonts, text, style, {maxWidth, INFINITY}).size();
}

} // namespace rt
