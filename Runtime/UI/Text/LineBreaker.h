#pragma once
// Splits UTF-8 text into lines that fit a width: always at "\n", at spaces between
// Latin words, between any two CJK characters (keeping closing punctuation off the
// start of a line), and inside a word only when the word alone is wider than the
// line. Lines are byte ranges of the text and always end on a code point boundary.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace rt {

struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0; // exclusive; spaces before a wrap are left out
    constexpr bool operator==(const LineSpan&) const = default;
};

class LineBreaker final {
public:
    // Width in pixels of one run of text, as it would be drawn.
    using Measure = std::function<float(std::string_view)>;

    // Without `wrap` (or with an infinite width) only "\n" breaks lines. A "\r"
    // before "\n" is dropped. An empty text has no lines; "a\n" has two.
    static std::vector<LineSpan> Break(std::string_view text, bool wrap, float maxWidth,
                                       const Measure& measure);
};

} // namespace rt
