/*
 * Checks text layout against a real font, so the expectations are relations between measured
 * values rather than fixed pixel sizes. Tests build a layout from a string, a style and a box,
 * then compare line texts, line bounds and the bounds of the whole block. They cover alignment,
 * wrapping, overflow, line spacing, and which style changes leave an existing layout valid.
 */
#include "Runtime/UI/Text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Returns a fresh style by value, so a test can alter its copy without affecting another one.
    rt::TextStyle Style(rt::TextAlignment alignment = rt::TextAlignment::TopLeft) const {
        rt::TextStyle style;
        style.size = 20;
        style.alignment = alignment;
        return style;
    }
    std::vector<std::string> Texts(const rt::TextLayout& layout) const {
        std::vector<std::string> out;
        for (const auto& line : layout.lines())
            out.push_back(line.text);
        return out;
    }
    rt::FontLibrary fonts;
};

struct AlignCase {
    rt::TextAlignment alignment;
    float column; // 0 left edge, 0.5 centre, 1 right edge of the box
    float row;    // 0 top, 0.5 middle, 1 bottom
};

// Adds the alignment parameter to the common fixture, so these cases use the same fonts and Style
// helper as the plain tests.
class TextAlignmentTest : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignmentTest, PlacesEveryLineInTheBox) {
    using rt::TextAlignment;
    const AlignCase c = GetParam();
    const rt::Vec2 box{300, 120};
    // The two lines differ in width, so aligning only the block as a whole would leave one of them
    // in the wrong place.
    const rt::TextLayout layout = rt::TextLayout::Build(fonts, "生命 100\nHP", Style(c.alignment), box);
    ASSERT_EQ(layout.lines().size(), 2u);
    for (const rt::TextLine& line : layout.lines()) {
        // One formula covers the three columns by picking the matching point of the line: its left
        // edge, centre or right edge. In the 300 px box that point must lie at 0, 150 or 300.
        const float anchor = line.bounds.x + line.bounds.width * c.column;
        EXPECT_NEAR(anchor, box.x * c.column, 0.01f) << line.text;
    }
    const rt::Rect& block = layout.bounds();
    // The same idea vertically, but for the block as a whole: with row 0.5 its middle must lie at
    // 60 of 120.
    EXPECT_NEAR(block.y + block.height * c.row, box.y * c.row, 0.01f);
    EXPECT_FLOAT_EQ(layout.lines()[0].bounds.y, block.y);
}

INSTANTIATE_TEST_SUITE_P(NineWays, TextAlignmentTest,
                         ::testing::Values(AlignCase{rt::TextAlignment::TopLeft, 0, 0},
                                           AlignCase{rt::TextAlignment::TopCenter, 0.5f, 0},
                                           AlignCase{rt::TextAlignment::TopRight, 1, 0},
                                           AlignCase{rt::TextAlignment::MiddleLeft, 0, 0.5f},
                                           AlignCase{rt::TextAlignment::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{rt::TextAlignment::MiddleRight, 1, 0.5f},
                                           AlignCase{rt::TextAlignment::BottomLeft, 0, 1},
                                           AlignCase{rt::TextAlignment::BottomCenter, 0.5f, 1},
                                           AlignCase{rt::TextAlignment::BottomRight, 1, 1}));

TEST_F(TextLayoutTest, ChineseTextMeasuresAndWrapsWithTheRealFont) {
    const rt::TextStyle style = Style();
    const rt::Vec2 one = rt::TextLayout::Measure(fonts, "饱腹: 35/100", style);
    EXPECT_GT(one.x, 0);
    EXPECT_GT(one.y, 0);
    const float pair = rt::TextLayout::Measure(fonts, "生命", style).x;
    // One pixel more than two characters need leaves room for a pair but not for a third
    // character. The height of 1000 keeps vertical truncation out of the result.
    const rt::TextLayout wrapped = rt::TextLayout::Build(fonts, "生命生命生命", style, {pair + 1, 1000});
    EXPECT_EQ(Texts(wrapped), (std::vector<std::string>{"生命", "生命", "生命"}));
    // Measure takes the wrapping width as its last argument and must agree with the layout built
    // at that same width.
    const rt::Vec2 measured = rt::TextLayout::Measure(fonts, "生命生命生命", style, pair + 1);
    EXPECT_EQ(measured, wrapped.size());
    // Three lines span two advances, from the first top to the third, plus the height of the last
    // line itself.
    EXPECT_FLOAT_EQ(measured.y, 2 * wrapped.lineAdvance() + wrapped.lineHeight());
}

TEST_F(TextLayoutTest, OverflowOffKeepsOneLongLine) {
    rt::TextStyle style = Style(rt::TextAlignment::MiddleCenter);
    // Without this the 10 px box would force breaks, both at the space and between the Chinese
    // characters.
    style.horizontalOverflow = rt::HorizontalOverflow::Overflow;
    const rt::TextLayout layout = rt::TextLayout::Build(fonts, "Level Up 盲盒", style, {10, 10});
    ASSERT_EQ(layout.lines().size(), 1u);
    // Centred text wider than its box spreads past both edges evenly.
    EXPECT_LT(layout.bounds().x, 0);
    EXPECT_NEAR(layout.bounds().Center().x, 5, 0.01f);
}

TEST_F(TextLayoutTest, TruncationDropsLinesBelowTheBox) {
    rt::TextStyle style = Style();
    // Height and advance are read from a one-line layout, so the box below can be sized without
    // knowing the font's metrics.
    const float height = rt::TextLayout::Build(fonts, "a", style, {100, 100}).lineHeight();
    const float advance = rt::TextLayout::Build(fonts, "a", style, {100, 100}).lineAdvance();
    const std::string five = "1\n2\n3\n4\n5";
    // Two lines need advance + height, which fits with 1 px to spare. A third would end at 2 *
    // advance + height, below the box.
    const rt::TextLayout cut = rt::TextLayout::Build(fonts, five, style, {100, advance + height + 1});
    EXPECT_EQ(Texts(cut), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(cut.truncated());
    // The first line is kept even when the box is too low for it, so a tiny box does not make the
    // text vanish.
    EXPECT_EQ(rt::TextLayout::Build(fonts, five, style, {100, 1}).lines().size(), 1u);
    style.verticalOverflow = rt::VerticalOverflow::Overflow;
    const rt::TextLayout all = rt::TextLayout::Build(fonts, five, style, {100, 1});
    EXPECT_EQ(all.lines().size(), 5u);
    EXPECT_FALSE(all.truncated());
}

TEST_F(TextLayoutTest, LineSpacingMultipliesTheAdvance) {
    rt::TextStyle style = Style();
    const rt::TextLayout single = rt::TextLayout::Build(fonts, "a\nb", style, {100, 500});
    // With top alignment the first line starts at 0, so the top of the second equals the advance
    // and must double exactly. The box is 500 high to keep both lines in either layout.
    style.lineSpacing = 2;
    const rt::TextLayout twice = rt::TextLayout::Build(fonts, "a\nb", style, {100, 500});
    EXPECT_GT(single.lines()[1].bounds.y, 0);
    EXPECT_FLOAT_EQ(twice.lines()[1].bounds.y, 2 * single.lines()[1].bounds.y);
}

TEST_F(TextLayoutTest, PaintChangesKeepTheLayout) {
    rt::TextStyle style = Style();
    const rt::TextLayout layout = rt::TextLayout::Build(fonts, "生命", style, {100, 40});
    // Colour and outline affect only how the glyphs are painted, so the layout still counts as
    // built for this style. The box, the text and the font size do decide it, and changing one of
    // them below makes IsFor return false.
    style.color = rt::Color(1, 0, 0, 0.5f);
    style.outline.enabled = true;
    EXPECT_TRUE(layout.IsFor("生命", style, {100, 40}));
    EXPECT_FALSE(layout.IsFor("生命", style, {101, 40}));
    EXPECT_FALSE(layout.IsFor("盲盒", style, {100, 40}));
    style.size = 21;
    EXPECT_FALSE(layout.IsFor("生命", style, {100, 40}));
}

} // namespace
