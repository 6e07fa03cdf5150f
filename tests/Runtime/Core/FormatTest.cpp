/*
 * Runs rt::Format over a table of templates and compares the finished strings, covering plain
 * values, number formats after a colon, vectors, enums and escaped braces.
 */
#include "Runtime/Core/Format.h"

#include <gtest/gtest.h>

namespace {

enum class Fruit { Apple, Pear };
// Format prints the enum through this function, so {0} gives Pear and not a number.
const char* ToString(Fruit f) { return f == Fruit::Apple ? "Apple" : "Pear"; }

struct Case {
    std::string expected;
    std::string actual;
};

TEST(FormatTest, MatchesTheGameMessageConventions) {
    // Some less obvious rules: 2.25 with F1 rounds its half up to 2.3, -0.01 loses its sign once
    // rounded to zero, and a placeholder without an argument stays in the text as written.
    const Case cases[] = {
        {"生命减少！剩余生命: 2", rt::Format("生命减少！剩余生命: {0}", 2)},
        {"开始无敌状态，持续时间: 0.8秒", rt::Format("开始无敌状态，持续时间: {0}秒", 0.8f)},
        {"Speed boost applied! Speed: 6.5", rt::Format("Speed boost applied! Speed: {0}", 6.5f)},
        {"Speed: 5", rt::Format("Speed: {0}", 5.0f)},
        {"Movement inverted: True", rt::Format("Movement inverted: {0}", true)},
        {"Movement inverted: False", rt::Format("Movement inverted: {0}", false)},
        {"饱腹: 35/100", rt::Format("饱腹: {0:F0}/{1:F0}", 35.4f, 100.0f)},
        {"62:05", rt::Format("{0:00}:{1:00}", 62, 5)},
        {"1.50", rt::Format("{0:F2}", 1.5)},
        {"2.3", rt::Format("{0:F1}", 2.25f)},
        {"0.0", rt::Format("{0:F1}", -0.01f)},
        {"(1.00, 2.00)", rt::Format("{0}", rt::Vec2{1, 2})},
        {"(1.00, -2.50, 0.00)", rt::Format("{0}", rt::Vec3{1, -2.5f, 0})},
        {"Pear at 3", rt::Format("{0} at {1}", Fruit::Pear, 3)},
        {"b a b", rt::Format("{1} {0} {1}", "a", "b")},
        {"{0} literal", rt::Format("{{0}} literal")},
        {"007", rt::Format("{0:D3}", 7)},
        {"missing {3}", rt::Format("missing {3}", 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

} // namespace
