#pragma once
// How a text looks: its font, its placement in a box and its paint. Layout reads
// the shape fields (font, size, style, alignment, wrapping, overflow, spacing);
// drawing reads the paint fields (colour, outline, shadow), so a fading or
// recoloured label keeps its layout.
#include "Runtime/Core/Math.h"

#include <string>

namespace rt {

// Where the block of lines sits in its box: rows top/middle/bottom, columns
// left/center/right.
enum class TextAlignment {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

// 0 = left/top, 0.5 = center/middle, 1 = right/bottom.
constexpr float HorizontalFraction(TextAlignment a) { return static_cast<int>(a) % 3 * 0.5f; }
constexpr float VerticalFraction(TextAlignment a) { return static_cast<int>(a) / 3 * 0.5f; }

// Lines wider than the box: broken onto new lines, or left running past its edges.
enum class HorizontalOverflow { Wrap, Overflow };
// Lines below the box: dropped (the first line always stays), or drawn past its edge.
enum class VerticalOverflow { Truncate, Overflow };

struct TextShadow {
    bool enabled = false;
    Color color{0, 0, 0, 0.5f};
    Vec2 offset{1, 1}; // pixels, y down
    constexpr bool operator==(const TextShadow&) const = default;
};

struct TextOutline {
    bool enabled = false;
    Color color = Color::Black();
    int width = 1; // pixels around every glyph
    constexpr bool operator==(const TextOutline&) const = default;
};

struct TextStyle {
    std::string font; // font file; empty = the library's default font
    int size = 16;    // pixel height of the em square
    bool bold = false;
    bool italic = false;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::TopLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1; // multiplier of the font's line advance
    TextOutline outline;
    TextShadow shadow;

    bool operator==(const TextStyle&) const = default;
    bool Wraps() const { return horizontalOverflow == HorizontalOverflow::Wrap; }
    // True when both styles lay a text out identically (paint may differ).
    static bool SameShape(const TextStyle& a, const TextStyle& b) {
        return a.font == b.font && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
               a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
               a.verticalOverflow == b.verticalOverflow && a.lineSpacing == b.lineSpacing;
    }
};

} // namespace rt
