/*
 * Checks how text is cut into lines, using a made-up font of fixed width so that expected breaks
 * can be worked out by hand. Each case runs through Lines, which passes MonospaceWidth to the
 * breaker as its measuring callback and turns the returned spans back into strings. The measuring
 * function also asserts, so a bad cut fails even when the resulting lines happen to look right.
 */
#include "Runtime/UI/Text/LineBreaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Every code point is 10 px wide; a run cut inside a UTF-8 sequence fails the test.
float MonospaceWidth(std::string_view run) {
    int count = 0;
    // Continuation bytes have 10 as their top two bits, so counting the others counts code points:
    // "é" is two bytes but adds 1, or 10 px. The invalid bytes \xff and \xfe count as one each,
    // which makes "a\xff" exactly 20 px.
    for (unsigned char c : run)
        count += (c & 0xC0) != 0x80;
    const bool cutLead = !run.empty() && (static_cast<unsigned char>(run.front()) & 0xC0) == 0x80;
    EXPECT_FALSE(cutLead) << "run starts inside a UTF-8 sequence: " << run;
    return count * 10.0f;
}

std::vector<std::string> Lines(const std::string& text, bool wrap, float width) {
    std::vector<std::string> out;
    // A span holds byte offsets into the text, with end exclusive. Spaces and line ends dropped at
    // a break simply fall between two spans.
    for (const rt::LineSpan& span : rt::LineBreaker::Break(text, wrap, width, MonospaceWidth))
        out.push_back(text.substr(span.begin, span.end - span.begin));
    return out;
}

struct BreakCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> expected;
    bool wrap = true;
};

class LineBreakerTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerTest, BreaksAsExpected) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(Lines(c.text, c.wrap, c.width), c.expected);
}

// Widths are in steps of 10 px. In "饱腹: 35/100" at 40, the first word takes 30 and "35/100" needs
// 60, more than a whole line, so it is cut after four characters. Empty text gives no lines, but a
// blank paragraph or a final newline gives an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakerTest,
    ::testing::Values(BreakCase{"Empty", "", 100, {}},
                      BreakCase{"FitsOnOneLine", "hello world", 200, {"hello world"}},
                      BreakCase{"LatinAtSpaces", "a bb ccc dddd", 70, {"a bb", "ccc", "dddd"}},
                      BreakCase{"SpacesAtBreakDropped", "aa   bb  ", 30, {"aa", "bb"}},
                      BreakCase{"LeadingIndentKept", "  ab cd", 40, {"  ab", "cd"}},
                      BreakCase{"CjkAnywhere", "生命值很高", 30, {"生命值", "很高"}},
                      BreakCase{"CjkClosingPunctuationStaysOnLine", "你好，世界", 20, {"你", "好，", "世界"}},
                      BreakCase{"CjkOpeningPunctuationStaysWithNext", "看《海》", 30, {"看", "《海》"}},
                      BreakCase{"MixedLatinAndCjk", "HP生命", 30, {"HP生", "命"}},
                      BreakCase{"MixedColonThenLongNumber", "饱腹: 35/100", 40, {"饱腹:", "35/1", "00"}},
                      BreakCase{"WordLongerThanWidth", "abcdefghij xy", 40, {"abcd", "efgh", "ij", "xy"}},
                      BreakCase{"MultiByteWordCutOnCodePoints", "ééééé", 25, {"éé", "éé", "é"}},
                      BreakCase{"NarrowerThanOneCharacter", "abc", 5, {"a", "b", "c"}},
                      BreakCase{"Newlines", "one\ntwo\n\nthree\n", 1000, {"one", "two", "", "three", ""}},
                      BreakCase{"CarriageReturnDropped", "a\r\nb", 1000, {"a", "b"}},
                      BreakCase{"NewlineInsideWrapping", "ab cd\nef", 30, {"ab", "cd", "ef"}},
                      BreakCase{"BlankParagraph", "   ", 100, {""}},
                      BreakCase{"WrapOff", "hello world", 10, {"hello world"}, false},
                      BreakCase{"InfiniteWidthNeverWraps", "hello world", INFINITY, {"hello world"}},
                      BreakCase{"MalformedBytesAdvance",
                                "a\xff\xfe"
                                "b",
                                20,
                                {"a\xff", "\xfe"
                                          "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
