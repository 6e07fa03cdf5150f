#pragma once
// Minimal UTF-8 reading for line breaking: code points and their byte lengths.
// Malformed bytes read as U+FFFD one byte long, so a walk always advances and
// never lands inside a valid multi-byte sequence.
#include <cstddef>
#include <string>
#include <string_view>

namespace rt::utf8 {

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0; // bytes; 0 only at the end of the text
};

inline constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at byte `pos`.
CodePoint Decode(std::string_view text, std::size_t pos);

// Appends the UTF-8 form of `c` (U+FFFD for values that have none).
void Encode(char32_t c, std::string& out);

// Ideographs, kana, hangul, CJK punctuation and full-width forms: scripts that
// break between any two characters instead of at spaces.
bool IsCjk(char32_t c);
// Closing punctuation that must not start a line ("，", "。", ")", ":" ...).
bool IsNoBreakBefore(char32_t c);
// Opening punctuation that must not end a line ("（", "《", "(" ...).
bool IsNoBreakAfter(char32_t c);
inline bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

} // namespace rt::utf8
