/*
 * Checks how the font library opens, caches, replaces and measures fonts on top of SDL_ttf. A
 * request goes through path resolution first: a path that cannot be opened is swapped for the
 * default font, then for some font in a fallback folder, and finally for none, with log lines on
 * the way. The tests capture the log ahead of creating the library, so that its messages are
 * caught from the start. Several of them need real fonts on the machine, the fallback one under
 * /usr/share/fonts/. The parameterized part compares the quick width estimate with the measured
 * width.
 */
#include "Runtime/UI/Text/FontLibrary.h"
#include "Runtime/Core/Log.h"
#include "Runtime/TempFolder.h"
#include "Runtime/UI/Text/TextLayout.h"
#include "Runtime/UI/Text/TextRenderer.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Error lines end with SDL_ttf's own reason, so match their start only.
bool HasLineStarting(const rt::LogCapture& log, rt::LogLevel level, std::string_view start) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    for (const rt::LogLine& line : log.lines())
        if (line.level == level && line.text.rfind(start, 0) == 0)
            return true;
    return false;
}

TEST(FontLibraryTest, CachesOneFontPerRequest) {
    rt::FontLibrary fonts;
    const rt::FontRequest plain{"", 20};
    rt::FontRequest bold = plain;
    bold.bold = true;
    TTF_Font* first = fonts.Get(plain);
    ASSERT_NE(first, nullptr);
    // The same address means that the cached font was handed out again, not a second copy opened.
    EXPECT_EQ(fonts.Get(plain), first);
    TTF_Font* boldFont = fonts.Get(bold);
    ASSERT_NE(boldFont, nullptr);
    EXPECT_NE(boldFont, first);
    // The style is a set of bits, so equality also rules out a stray italic or underline.
    EXPECT_EQ(TTF_GetFontStyle(boldFont), TTF_STYLE_BOLD);
    // Three requests, two of them equal, leave two open fonts.
    EXPECT_EQ(fonts.openFontCount(), 2u);
    fonts.Clear();
    EXPECT_EQ(fonts.openFontCount(), 0u);
}

TEST(FontLibraryTest, MissingFontIsReportedOnceAndReplacedByTheDefault) {
    rt::LogCapture log;
    rt::FontLibrary fonts;
    const rt::FontRequest missing{"/nonexistent/Fancy.ttf", 18};
    EXPECT_NE(fonts.Get(missing), nullptr);
    EXPECT_TRUE(HasLineStarting(log, rt::LogLevel::Error,
                                "Text: font '/nonexistent/Fancy.ttf' could not be opened: "))
        << log.Dump();
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning, "Text: using '" + fonts.options().defaultFont +
                                                          "' in place of '/nonexistent/Fancy.ttf'"))
        << log.Dump();
    // Comparing the number of lines catches a repeated message of any wording. The second request
    // differs in size only, so the report is tied to the path and not to the whole request.
    const auto reported = log.lines().size();
    rt::FontRequest bigger = missing;
    bigger.size = 30;
    EXPECT_NE(fonts.Get(bigger), nullptr);
    EXPECT_EQ(log.lines().size(), reported);
    EXPECT_EQ(fonts.ResolvedPath(missing.path), fonts.options().defaultFont);
}

// Here the default itself is missing. Which font gets picked depends on the machine, so the test
// checks only the folder it comes from and that the warning names it.
TEST(FontLibraryTest, MissingDefaultFallsBackToAnyFontInTheFolder) {
    rt::LogCapture log;
    rt::FontLibrary fonts({.defaultFont = "/nonexistent/default.ttc"});
    EXPECT_NE(fonts.Get({"", 16}), nullptr);
    const std::string& used = fonts.ResolvedPath("");
    EXPECT_EQ(used.rfind("/usr/share/fonts/", 0), 0u) << used;
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning,
                               "Text: using '" + used + "' in place of '/nonexistent/default.ttc'"))
        << log.Dump();
}

TEST(FontLibraryTest, WithoutAnyFontTextsStayBlank) {
    // Declared before the library, so the folder outlives it.
    const testsupport::TempFolder empty("fish-text-no-fonts");
    rt::LogCapture log;
    rt::FontLibrary fonts(
        {.defaultFont = "/nonexistent/default.ttc", .fallbackFolder = empty.path().string()});
    EXPECT_EQ(fonts.Get({"", 16}), nullptr);
    EXPECT_TRUE(HasLineStarting(log, rt::LogLevel::Error, "Text: no usable font found")) << log.Dump();
    rt::TextStyle style;
    // Building and measuring without a font must still return normally, with an empty layout and a
    // zero size.
    const rt::TextLayout layout = rt::TextLayout::Build(fonts, "生命", style, {100, 50});
    EXPECT_TRUE(layout.empty());
    EXPECT_EQ(rt::TextLayout::Measure(fonts, "生命", style), rt::Vec2());
}

TEST(FontLibraryTest, OutOfRangeSizeIsClampedWithAWarning) {
    rt::LogCapture log;
    rt::FontLibrary fonts;
    EXPECT_NE(fonts.Get({"", 0}), nullptr);
    EXPECT_TRUE(log.ContainsAt(rt::LogLevel::Warning, "Text: font size 0 is out of range; using 1"))
        << log.Dump();
}

TEST(FontLibraryTest, SdlTtfLivesAsLongAsItsLastUser) {
    // The count is shared by all libraries in the process, so the test makes sense only if no
    // other one is alive at this point.
    ASSERT_EQ(rt::FontLibrary::ttfUsers(), 0);
    {
        rt::FontLibrary outer;
        {
            rt::FontLibrary inner;
            EXPECT_EQ(rt::FontLibrary::ttfUsers(), 2);
        }
        // The inner library is gone by now; had its end shut SDL_ttf down, the outer one could no
        // longer measure the text below.
        EXPECT_GT(TTF_WasInit(), 0);
        EXPECT_GT(outer.MeasureWidth({"", 16}, "盲盒"), 0);
    }
    EXPECT_EQ(rt::FontLibrary::ttfUsers(), 0);
    EXPECT_EQ(TTF_WasInit(), 0);
}

} // namespace

namespace {

struct EstimateCase {
    const char* text;
    bool bold;
    bool italic;
};

class WidthEstimateTest : public ::testing::TestWithParam<EstimateCase> {
protected:
    // GoogleTest builds a new fixture for each parameter, so no case profits from fonts that
    // another one opened.
    rt::FontLibrary fonts;
};

// Line breaking trusts the estimate; it must stay close to what SDL_ttf draws.
TEST_P(WidthEstimateTest, StaysWithinAFewPixelsOfTheDrawnWidth) {
    const EstimateCase c = GetParam();
    // The allowance of 3 pixels is the same for each size, so errors that grow with the size show
    // up at 41.
    for (int size : {14, 24, 41}) {
        const rt::FontRequest request{"", size, c.bold, c.italic};
        const float exact = fonts.MeasureWidth(request, c.text);
        // Without this, a missing font that gives 0 for both widths would pass as a perfect
        // estimate.
        EXPECT_GT(exact, 0);
        EXPECT_NEAR(fonts.EstimateWidth(request, c.text), exact, 3) << c.text << " at " << size;
    }
}

// Mixes Chinese and Latin text, digits and spaces, in plain, bold and italic. Five cases at three
// sizes make 15 comparisons.
INSTANTIATE_TEST_SUITE_P(
    Texts, WidthEstimateTest,
    ::testing::Values(EstimateCase{"饱腹: 35/100", false, false}, EstimateCase{"饱腹: 35/100", true, false},
                      EstimateCase{"Avoid bigger fish: each touch costs a life", true, false},
                      EstimateCase{"Avoid bigger fish: each touch costs a life", false, true},
                      EstimateCase{"盲盒 Level Up 生命 +10", false, false}));

} // namespace
