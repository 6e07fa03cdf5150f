#pragma once
// The English the game's labels show when English is chosen. The game writes its
// texts in Chinese, as its logs and tests know them; the table is keyed by those
// texts, so only what a screen draws changes. A text with numbers in it is found by
// its words with each number as "{}" ("饱腹: 70/100" is "饱腹: {}/{}"), the numbers
// put back in order; a row with "%s" in it stands for texts made with any part
// there ("%s新纪录！%s"), each part translated on its own; and a text put together
// from parts ("A 冲刺   B 射击") that is not in the table has each run of Chinese in
// it translated on its own.
#include <string>
#include <string_view>

namespace game {

class EnglishText final {
public:
    // The English for a text; a text with no Chinese in it comes back as it is, and
    // one missing from the table keeps its Chinese (which the tests look for).
    static std::string Of(const std::string& text);
    // True for a text holding Chinese characters or full-width punctuation.
    static bool HoldsChinese(std::string_view text);
};

} // namespace game
