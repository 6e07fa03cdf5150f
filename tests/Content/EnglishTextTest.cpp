// What a label shows in English for the game's texts: whole texts from the table,
// texts with numbers by their words, texts of parts piece by piece, and anything
// the table lacks left as it is.
#include "Content/EnglishText.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    const char* shown;
};

TEST(EnglishTextTest, ShowsEachKindOfText) {
    const Case cases[] = {
        {"开始游戏", "Start Game"},                      // whole
        {"饱腹: 70/100", "Satiety: 70/100"},             // numbers, in order
        {"灵敏度: 150%", "Speed: 150%"},                 //
        {"继续 · 第 3 关", "Continue · Level 3"},        //
        {"A 冲刺   B 射击", "A Sprint   B Shoot"},       // parts
        {"十字键 选择   A 确定", "D-pad Select   A OK"}, //
        {"Ready...", "Ready..."},                        // nothing to translate
        {"12.5", "12.5"},                                //
        {"", ""},                                        //
        {"没有这句", "没有这句"},                        // missing: kept, for the tests to find
        {"BGM: 20%   没有这句", "BGM: 20%   没有这句"},  //
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::EnglishText::Of(c.text), c.shown) << c.text;
}

TEST(EnglishTextTest, ChineseIsIdeographsAndFullWidthPunctuation) {
    for (const char* text : {"分数", "x：y", "「Ready」", "１"})
        EXPECT_TRUE(game::EnglishText::HoldsChinese(text)) << text;
    for (const char* text : {"Score · 12", "∞", "← →", "00:00", "\xff\xfe"})
        EXPECT_FALSE(game::EnglishText::HoldsChinese(text)) << text;
}

} // namespace
